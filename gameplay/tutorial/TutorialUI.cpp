/*
 * Writes and reads one explanation directly in the bound text component, keeping no copy of its
 * own.
 */
#include "gameplay/tutorial/TutorialUI.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Zalt::Core {

void TutorialUI::SetText(const std::string& explain) {
    if (_text)
        _text->text = explain;
    else
        Engine::Log::Error("TutorialUI on '{}': no _text to show \"{}\"", GetGameObject().Name(), explain);
}

const std::string& TutorialUI::GetText() const {
    // Static so that the returned reference stays valid after the call when no _text is bound.
    static const std::string cNone;
    return _text ? _text->text : cNone;
}

} // namespace Zalt::Core
