/*
 * Splits the written form of a reference into kind, path and type name, checking the form alone:
 * whether the node, scene object or type exists is left to the caller.
 */
#include "engine/prefab/PrefabField.h"

#include <nlohmann/json.hpp>

namespace Engine::PrefabDetail {

bool ParseReferenceText(const nlohmann::json& json, ReferenceText& out, std::string& problem) {
    // The reset makes null come out as Kind::Null with empty strings. After a failure, out may be
    // partly filled.
    out = {};
    if (json.is_null()) return true;
    static constexpr const char* cForms = "expected a reference: \"@path\", \"@path:Type\", \"#SceneObject\" or null";
    if (!json.is_string()) {
        problem = cForms;
        return false;
    }
    const std::string& text = json.get_ref<const std::string&>();
    if (text.empty() || (text[0] != '@' && text[0] != '#')) {
        // Appended in place: GCC 12 at -O2 takes the moved temporaries of a + chain for an overflow.
        problem = cForms;
        problem += ", not \"";
        problem += text;
        problem += '"';
        return false;
    }
    out.kind = text[0] == '@' ? ReferenceText::Kind::Local : ReferenceText::Kind::Scene;
    std::string_view body = std::string_view(text).substr(1);
    // The last colon splits: "@Canvas/Panel:Button" gives path "Canvas/Panel" and type "Button".
    if (const size_t colon = body.rfind(':'); colon != std::string_view::npos) {
        out.typeName = std::string(body.substr(colon + 1));
        body = body.substr(0, colon);
        if (out.typeName.empty()) {
            problem = "\"" + text + "\": a component type name is missing after ':'";
            return false;
        }
    }
    out.path = std::string(body);
    // Scene paths need a name in every segment, so "#/Door" and "#A//B" are refused; a bare "@"
    // passes with an empty path.
    if (out.kind == ReferenceText::Kind::Scene) {
        if (out.path.empty() || out.path.front() == '/' || out.path.back() == '/' ||
            out.path.find("//") != std::string::npos) {
            problem = "\"" + text + "\": expected \"#Name\" or \"#Name/Child\"";
            return false;
        }
    }
    return true;
}

} // namespace Engine::PrefabDetail
