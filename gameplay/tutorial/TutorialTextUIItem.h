#pragma once
#include "ui/framework/UIItem.h"

#include <vector>

namespace Zalt::Core {

class TutorialUI;

// The tutorial panel's texts: entry N shows the explanation of a level's step N.
class TutorialTextUIItem : public UIItem {
public:
    const std::vector<TutorialUI*>& GetList() const { return _tutorialUi; }

    std::vector<TutorialUI*> _tutorialUi; // editor data
};

} // namespace Zalt::Core
