#pragma once
// Turns prefab JSON into a PrefabDescription, checking everything on the way, so that building
// the description cannot fail. Internal to engine/prefab; LoadPrefab (PrefabLoader.h) drives it.
#include "engine/prefab/PrefabDescription.h"
#include "engine/prefab/PrefabReadContext.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ComponentRegistry;

namespace PrefabDetail {

// Bounds on one prefab file's text, far beyond any level or panel the game has (20 levels of
// nesting, lists under a hundred): a file past them is refused with an error naming it.
inline constexpr size_t cMaxDepth = 256;         // nested objects and arrays
inline constexpr size_t cMaxListLength = 20000;  // entries of one array (children, components, values)

class PrefabCompiler {
public:
    PrefabCompiler(const ComponentRegistry& registry, PrefabReadContext& context)
        : mRegistry(registry), mContext(context) {}

    // Compiles the root node of one file (and what it includes) into out. key is the file's own
    // asset key when it has one (an include of it is then a cycle). Problems go to the context.
    void CompileFile(const nlohmann::json& root, const std::string& key, PrefabDescription& out);

private:
    struct PendingReference {
        uint32_t reference = 0; // index into the description's references
        uint32_t node = 0;      // the node holding the component ("@." and "@..")
        ReferenceType type;
        std::vector<ReferenceText> texts;
        std::string path; // field path, for messages
    };
    struct FileScope {
        PrefabDescription& description;
        std::vector<PendingReference> pending;
    };
    using Node = PrefabDescription::Node;

    void ParseNode(const nlohmann::json& json, int32_t parent, FileScope& file);
    void ParseInclude(const nlohmann::json& json, int32_t parent, FileScope& file);
    // The compiled prefab of an include key (cached for the load); null with a problem reported.
    std::shared_ptr<const PrefabDescription> Include(const std::string& key);
    void ParseNodeMembers(const nlohmann::json& json, Node& node);
    void ParseComponent(const nlohmann::json& json, uint32_t node, FileScope& file);
    void ResolveReferences(FileScope& file);
    void ResolveTarget(const PendingReference& pending, const ReferenceText& text, const PrefabDescription& description,
                       PrefabDescription::Target& out);
    // The node a local path names, from the node holding the reference; -1 with a problem reported.
    int32_t ResolvePath(const PrefabDescription& description, uint32_t from, const std::string& path);
    std::string ComponentTypeName(const ReferenceType& type) const;

    const ComponentRegistry& mRegistry;
    PrefabReadContext& mContext;
    std::vector<std::string> mIncludeStack;
    // Included prefabs compiled during this load, by key; null for one that failed.
    std::map<std::string, std::shared_ptr<const PrefabDescription>, std::less<>> mIncluded;
};

} // namespace PrefabDetail
} // namespace Engine
