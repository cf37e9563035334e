/*
 * Turns the JSON of a prefab into a flat PrefabDescription: arrays of nodes, components, value
 * setters and references that point at each other by index. A file is walked depth first, and its
 * reference texts wait in its FileScope until the nodes are all present, then are resolved to
 * indexes. An included prefab goes through the same steps in a scope of its own and is then
 * appended to the including one. Problems go to mContext and the walk carries on where it can, so
 * one load can report several; Include discards a description compiled with errors.
 */
#include "engine/prefab/PrefabCompiler.h"

#include "engine/prefab/ComponentRegistry.h"

#include <nlohmann/json.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace Engine::PrefabDetail {

namespace {

// Each list serves both as the check for unknown members and as the text of the error, so a new
// member read in ParseNodeMembers must be added to both lists, or files using it are refused.
constexpr std::array<std::string_view, 9> cNodeMembers{"name",     "tag",   "layer",      "active",  "position",
                                                       "rotation", "scale", "components", "children"};
constexpr std::array<std::string_view, 8> cIncludeMembers{"prefab", "name",     "tag",      "layer",
                                                          "active", "position", "rotation", "scale"};

template <size_t N> std::string Join(const std::array<std::string_view, N>& names) {
    std::string text;
    for (const std::string_view name : names) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

// "enabled" is put in by hand, since the compiler reads it itself and no type may register a field
// of that name.
std::string FieldList(const ComponentType& type) {
    std::string text;
    for (const auto& field : type.Fields()) {
        if (!text.empty()) text += ", ";
        text += field.name;
    }
    return text.empty() ? "enabled" : "enabled, " + text;
}

// "Root/Canvas/Panel": a node's names from the root down, for messages.
std::string NodePath(const PrefabDescription& description, uint32_t node) {
    std::string path = description.nodes[node].name;
    for (int32_t at = description.nodes[node].parent; at >= 0; at = description.nodes[static_cast<size_t>(at)].parent)
        path.insert(0, description.nodes[static_cast<size_t>(at)].name + "/");
    return path;
}

// Walks the whole text without recursion: the first nesting deeper than cMaxDepth or list longer
// than cMaxListLength, as a problem; empty when there is none.
std::string LimitProblem(const nlohmann::json& root) {
    std::vector<std::pair<const nlohmann::json*, size_t>> open{{&root, 1}};
    while (!open.empty()) {
        const auto [json, depth] = open.back();
        open.pop_back();
        // Scalars do not count as a level. In {"a": [1]} the object is at depth 1, the array at
        // depth 2, and the number is skipped.
        if (!json->is_structured()) continue;
        if (depth > cMaxDepth) return fmt::format("nested deeper than {} levels", cMaxDepth);
        if (json->is_array() && json->size() > cMaxListLength)
            return fmt::format("a list of {} entries (at most {})", json->size(), cMaxListLength);
        for (const nlohmann::json& element : *json) open.emplace_back(&element, depth + 1);
    }
    return {};
}

} // namespace

void PrefabCompiler::CompileFile(const nlohmann::json& root, const std::string& key, PrefabDescription& out) {
    // Reading nests once per level of the text: a bound keeps a hostile file off the stack's end.
    if (const std::string problem = LimitProblem(root); !problem.empty())
        return mContext.Fail(problem + "; the file is refused");
    // The key goes on the stack before parsing, because the includes to be checked against it are
    // met inside ParseNode. A text without a key cannot be recognised in a cycle.
    if (!key.empty()) mIncludeStack.push_back(key);
    FileScope file{out, {}};
    ParseNode(root, -1, file);
    // Waits until the tree is complete, so a reference can name a node further down the file or
    // inside an include. It runs even after parse errors, to report bad references in the same
    // load.
    ResolveReferences(file);
    if (!key.empty()) mIncludeStack.pop_back();
}

// Adds the node, then its components, then its children. Parents therefore come before their
// descendants, which ResolvePath relies on, and a node's components form one unbroken run in the
// component array.
void PrefabCompiler::ParseNode(const nlohmann::json& json, int32_t parent, FileScope& file) {
    if (!json.is_object()) return mContext.Fail("expected an object with a \"name\"");
    if (json.contains("prefab")) return ParseInclude(json, parent, file);

    for (const auto& [key, value] : json.items()) {
        if (std::find(cNodeMembers.begin(), cNodeMembers.end(), key) != cNodeMembers.end()) continue;
        PrefabPathScope scope(mContext, key);
        mContext.Fail("unknown member (a node has: " + Join(cNodeMembers) + ", or \"prefab\" to include one)");
    }
    if (!json.contains("name")) mContext.Fail("\"name\" is missing");

    PrefabDescription& description = file.description;
    // The index is kept, not a reference to the node: parsing children grows the vector, which may
    // move its elements.
    const auto index = static_cast<uint32_t>(description.nodes.size());
    description.nodes.emplace_back();
    description.nodes.back().parent = parent;
    ParseNodeMembers(json, description.nodes.back());

    description.nodes[index].firstComponent = static_cast<uint32_t>(description.components.size());
    if (const auto components = json.find("components"); components != json.end()) {
        PrefabPathScope scope(mContext, "components");
        if (!components->is_array()) {
            mContext.Fail("expected an array of components");
        } else {
            for (size_t i = 0; i < components->size(); ++i) {
                PrefabPathScope item(mContext, i);
                ParseComponent((*components)[i], index, file);
            }
        }
    }
    // Counted by growth, so refused components are left out: with 5 components before this node
    // and one of its three refused, the array holds 7 and the count is 2. This has to happen
    // before the children add their own.
    description.nodes[index].componentCount =
        static_cast<uint32_t>(description.components.size()) - description.nodes[index].firstComponent;

    if (const auto children = json.find("children"); children != json.end()) {
        PrefabPathScope scope(mContext, "children");
        if (!children->is_array()) return mContext.Fail("expected an array of nodes");
        for (size_t i = 0; i < children->size(); ++i) {
            PrefabPathScope item(mContext, i);
            ParseNode((*children)[i], static_cast<int32_t>(index), file);
        }
    }
}

// Touches only members the JSON holds. For a new node the others keep their defaults; for an
// include they keep the values of the included root, so this one method also applies overrides.
void PrefabCompiler::ParseNodeMembers(const nlohmann::json& json, Node& node) {
    if (const auto name = json.find("name"); name != json.end()) {
        PrefabPathScope scope(mContext, "name");
        if (!name->is_string() || name->get_ref<const std::string&>().empty())
            mContext.Fail("expected a non-empty string");
        else if (name->get_ref<const std::string&>().find('/') != std::string::npos)
            mContext.Fail("a name cannot contain '/' (it separates the names of a reference path)");
        else
            node.name = name->get<std::string>();
    }
    if (const auto tag = json.find("tag"); tag != json.end()) {
        PrefabPathScope scope(mContext, "tag");
        ReadPrefabValue(*tag, node.tag, mContext);
    }
    if (const auto layer = json.find("layer"); layer != json.end()) {
        PrefabPathScope scope(mContext, "layer");
        // Compared as 64 bits before narrowing: 4294967296 would typically become 0 as a 32-bit
        // int and pass. A layer written as 3.0 is refused, because the JSON library stores it as
        // floating point.
        if (!layer->is_number_integer() || layer->get<int64_t>() < 0 || layer->get<int64_t>() > 31)
            mContext.Fail("expected a layer 0..31");
        else
            node.layer = layer->get<int>();
    }
    if (const auto active = json.find("active"); active != json.end()) {
        PrefabPathScope scope(mContext, "active");
        ReadPrefabValue(*active, node.active, mContext);
    }
    if (const auto position = json.find("position"); position != json.end()) {
        PrefabPathScope scope(mContext, "position");
        ReadPrefabValue(*position, node.position, mContext);
    }
    if (const auto rotation = json.find("rotation"); rotation != json.end()) {
        PrefabPathScope scope(mContext, "rotation");
        ReadPrefabValue(*rotation, node.rotation, mContext);
    }
    if (const auto scale = json.find("scale"); scale != json.end()) {
        PrefabPathScope scope(mContext, "scale");
        if (scale->is_number())
            node.scale = Vec3(scale->get<float>());
        else if (!ReadNumbers(*scale, glm::value_ptr(node.scale), 3))
            mContext.Fail("expected [x, y, z] or a number");
    }
}

// Puts another prefab's whole tree in place of this node, below parent, or as this file's root
// when parent is -1.
void PrefabCompiler::ParseInclude(const nlohmann::json& json, int32_t parent, FileScope& file) {
    for (const auto& [key, value] : json.items()) {
        if (std::find(cIncludeMembers.begin(), cIncludeMembers.end(), key) != cIncludeMembers.end()) continue;
        PrefabPathScope scope(mContext, key);
        if (key == "components" || key == "children")
            mContext.Fail("an included prefab cannot get components or children here: add them in its own file, "
                          "or make it the child of a node of this file");
        else
            mContext.Fail("unknown member (an include has: " + Join(cIncludeMembers) + ")");
    }

    const nlohmann::json& keyJson = json.at("prefab");
    if (!keyJson.is_string() || keyJson.get_ref<const std::string&>().empty()) {
        PrefabPathScope scope(mContext, "prefab");
        return mContext.Fail("expected the asset key of a prefab (\"Assets/Props/Gate.prefab\")");
    }
    const std::string& key = keyJson.get_ref<const std::string&>();
    std::shared_ptr<const PrefabDescription> included = Include(key);
    if (!included) return;

    PrefabDescription& description = file.description;
    // The overrides count on Append placing the included root first among the nodes it adds: with
    // 4 nodes here, it becomes node 4. Renaming it does not disturb the included prefab's own
    // references, already resolved to indexes, but a path in this file that steps to it must use
    // the new name.
    const size_t root = description.nodes.size();
    description.Append(*included, parent);
    ParseNodeMembers(json, description.nodes[root]);
}

std::shared_ptr<const PrefabDescription> PrefabCompiler::Include(const std::string& key) {
    // Checked before the cache, which gets its entry only when a compile ends. With A, B and C on
    // the stack and C including B, the message reads "B -> C -> B".
    if (std::find(mIncludeStack.begin(), mIncludeStack.end(), key) != mIncludeStack.end()) {
        std::string cycle;
        for (auto at = std::find(mIncludeStack.begin(), mIncludeStack.end(), key); at != mIncludeStack.end(); ++at)
            cycle += *at + " -> ";
        PrefabPathScope scope(mContext, "prefab");
        mContext.Fail("include cycle: " + cycle + key);
        return nullptr;
    }
    if (const auto found = mIncluded.find(key); found != mIncluded.end()) {
        // A null entry marks a prefab that failed earlier. The include fails again here, with a
        // short message in place of the whole list, so the including file counts as failed too.
        if (!found->second) {
            PrefabPathScope scope(mContext, "prefab");
            mContext.Fail("'" + key + "' failed to load (see its errors)");
        }
        return found->second;
    }
    std::string includedFile;
    std::string error;
    const nlohmann::json* asset = mContext.ReadAsset(key, includedFile, error);
    if (!asset) {
        PrefabPathScope scope(mContext, "prefab");
        mContext.Fail(error);
        return nullptr;
    }
    auto compiled = std::make_shared<PrefabDescription>();
    // Errors are judged by the change in the count, so a failure in a nested include also discards
    // this prefab.
    const size_t errorsBefore = mContext.ErrorCount();
    PrefabReadContext::FileState outer = mContext.EnterFile(includedFile);
    CompileFile(*asset, key, *compiled);
    mContext.RestoreFile(std::move(outer));
    if (mContext.ErrorCount() != errorsBefore) compiled.reset();
    mIncluded.emplace(key, compiled);
    return compiled;
}

// The type must be known and creatable for a component to be added at all. Bad fields do not stop
// it, so references to the component still resolve and cause no follow-on errors.
void PrefabCompiler::ParseComponent(const nlohmann::json& json, uint32_t node, FileScope& file) {
    if (!json.is_object()) return mContext.Fail("expected an object with a \"type\"");
    const auto typeJson = json.find("type");
    if (typeJson == json.end() || !typeJson->is_string()) return mContext.Fail("expected a \"type\" name");
    const std::string& typeName = typeJson->get_ref<const std::string&>();
    const ComponentType* type = mRegistry.Find(typeName);
    if (!type) return mContext.Fail("unknown component type '" + typeName + "'");
    PrefabPathScope typeScope(mContext, PrefabPathScope::Raw{" (" + typeName + ")"});
    if (!type->Creatable())
        return mContext.Fail("'" + typeName + "' is a base type: it names components in references only");

    PrefabDescription& description = file.description;
    const auto componentIndex = static_cast<uint32_t>(description.components.size());
    PrefabDescription::ComponentEntry entry;
    entry.type = type;
    entry.add = type->mAdd;
    entry.node = node;

    for (const auto& [key, value] : json.items()) {
        if (key == "type" || type->FindField(key)) continue;
        PrefabPathScope scope(mContext, key);
        if (key == "enabled")
            ReadPrefabValue(value, entry.enabled, mContext);
        else
            mContext.Fail("unknown field (" + typeName + " has: " + FieldList(*type) + ")");
    }
    // Fields are set in the order the type registered them, whatever the order in the file.
    for (const FieldBinding& field : type->Fields()) {
        const auto value = json.find(field.name);
        // No setter is recorded for an absent field, so the component keeps the value it was
        // constructed with.
        if (value == json.end()) continue;
        PrefabPathScope scope(mContext, field.name);
        FieldOutput output;
        const size_t errorsBefore = mContext.ErrorCount();
        field.compile(*value, mContext, output);
        // Needed even when output is filled: a list with one bad entry still sets
        // output.reference, and only the error count shows that it must be dropped.
        if (mContext.ErrorCount() != errorsBefore) continue;
        if (output.value) {
            description.values.push_back({componentIndex, std::move(output.value)});
        } else if (output.reference) {
            // A reference is split in two: its setter goes into the description for build time,
            // while its texts wait in the file's scope. The path is saved because the scopes that
            // form it are gone when ResolveReferences runs.
            PendingReference pending;
            pending.reference = static_cast<uint32_t>(description.references.size());
            pending.node = node;
            pending.type = output.referenceType;
            pending.texts = std::move(output.references);
            pending.path = mContext.Path();
            PrefabDescription::Reference reference;
            reference.component = componentIndex;
            reference.set = std::move(output.reference);
            reference.want = pending.type.want;
            reference.accepts = pending.type.accepts;
            reference.where = mContext.Where();
            description.references.push_back(std::move(reference));
            file.pending.push_back(std::move(pending));
        }
    }
    description.components.push_back(entry);
}

// Gives each reference one run in the targets array: with 7 targets present, a list of three gets
// firstTarget 7 and targetCount 3. A target that failed is added all the same, or the run would be
// shorter than its count.
void PrefabCompiler::ResolveReferences(FileScope& file) {
    PrefabDescription& description = file.description;
    for (const PendingReference& pending : file.pending) {
        PrefabPathScope scope(mContext, PrefabPathScope::Raw{pending.path});
        PrefabDescription::Reference& reference = description.references[pending.reference];
        reference.firstTarget = static_cast<uint32_t>(description.targets.size());
        reference.targetCount = static_cast<uint32_t>(pending.texts.size());
        for (size_t i = 0; i < pending.texts.size(); ++i) {
            PrefabDescription::Target target;
            if (pending.type.list) {
                PrefabPathScope item(mContext, i);
                ResolveTarget(pending, pending.texts[i], description, target);
            } else {
                ResolveTarget(pending, pending.texts[i], description, target);
            }
            description.targets.push_back(std::move(target));
        }
    }
}

void PrefabCompiler::ResolveTarget(const PendingReference& pending, const ReferenceText& text,
                                   const PrefabDescription& description, PrefabDescription::Target& out) {
    out.kind = text.kind;
    if (text.kind == ReferenceText::Kind::Null) return;
    const bool wantsComponent = pending.type.want == ReferenceWant::Component;
    if (!text.typeName.empty() && !wantsComponent)
        return mContext.Fail("this field holds an object: drop ':" + text.typeName + "'");

    const ComponentType* filter = nullptr;
    if (!text.typeName.empty()) {
        filter = mRegistry.Find(text.typeName);
        if (!filter) return mContext.Fail("unknown component type '" + text.typeName + "'");
    }

    // A scene path cannot be looked up among this prefab's nodes, so it is kept as text; the type
    // name is reduced to its instance test.
    if (text.kind == ReferenceText::Kind::Scene) {
        out.scenePath = text.path;
        if (filter) out.sceneType = filter->mIsInstance;
        return;
    }

    const int32_t node = ResolvePath(description, pending.node, text.path);
    if (node < 0) return;
    out.node = static_cast<uint32_t>(node);
    if (!wantsComponent) return;

    const PrefabDescription::Node& target = description.nodes[out.node];
    // The first match in file order wins, and must satisfy both ":Type" and the field's own type.
    // For "@Gate:SphereCollider" in a Collider* field, a BoxCollider listed first is skipped. IsA
    // goes by declared bases, so a type that did not declare a base is not found through it.
    for (uint32_t i = 0; i < target.componentCount; ++i) {
        const ComponentType& type = *description.components[target.firstComponent + i].type;
        if (filter && !type.IsA(*filter)) continue;
        if (!type.IsA(pending.type.componentType)) continue;
        out.component = static_cast<int32_t>(target.firstComponent + i);
        return;
    }
    const std::string wanted = filter ? filter->Name() : ComponentTypeName(pending.type);
    const bool narrower = filter && filter->Name() != ComponentTypeName(pending.type);
    mContext.Fail(fmt::format("'{}' has no {} component{}{}", NodePath(description, out.node), wanted,
                              narrower ? " that is a " : "", narrower ? ComponentTypeName(pending.type) : ""));
}

// Returns the node's index, or -1 once the failure is reported. The root's own name is not a step:
// "@Canvas" looks for a child of the root.
int32_t PrefabCompiler::ResolvePath(const PrefabDescription& description, uint32_t from, const std::string& path) {
    std::string_view rest = path;
    // Relative paths start with "." or ".."; every other path starts at the root ("@Canvas/Panel",
    // "@/Canvas/Panel", "@" and "@/" alike).
    const bool relative = rest == "." || rest == ".." || rest.starts_with("./") || rest.starts_with("../");
    uint32_t at = relative ? from : 0;
    if (rest.starts_with('/')) rest.remove_prefix(1);
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Refuses both "Canvas//Panel" and a trailing slash, as in "Canvas/", where nothing
        // follows the last separator.
        if (step.empty() || (slash != std::string_view::npos && rest.empty())) {
            mContext.Fail("\"@" + path + "\": empty name in the path");
            return -1;
        }
        if (step == ".") continue;
        if (step == "..") {
            // An included prefab resolves its paths on its own, so ".." cannot reach the node it
            // is later placed under.
            if (description.nodes[at].parent < 0) {
                mContext.Fail("\"@" + path + "\": '..' goes above the prefab's root");
                return -1;
            }
            at = static_cast<uint32_t>(description.nodes[at].parent);
            continue;
        }
        bool found = false;
        // Starts after the node itself, as children are stored behind their parent. Among siblings
        // of one name the first is taken.
        for (size_t i = at + 1; i < description.nodes.size(); ++i) {
            if (description.nodes[i].parent == static_cast<int32_t>(at) && description.nodes[i].name == step) {
                at = static_cast<uint32_t>(i);
                found = true;
                break;
            }
        }
        if (!found) {
            mContext.Fail("\"@" + path + "\": no object '" + std::string(step) + "' under '" +
                          NodePath(description, at) + "'");
            return -1;
        }
    }
    return static_cast<int32_t>(at);
}

// Falls back to "matching" for a type that is not registered, so the message reads "has no
// matching component".
std::string PrefabCompiler::ComponentTypeName(const ReferenceType& type) const {
    const ComponentType* registered = mRegistry.Find(type.componentType);
    return registered ? registered->Name() : std::string("matching");
}

} // namespace Engine::PrefabDetail
