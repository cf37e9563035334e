#pragma once
// The component types a prefab may name, with the fields designers may set on them.
//
//   ComponentRegistry registry;
//   RegisterEngineComponents(registry);                          // engine/prefab/EngineComponents.h
//   registry.Register<Gate>("Gate")
//       .Field("speed", &Gate::speed)                            // plain values (PrefabValue.h)
//       .Field("kind", &Gate::kind, EnumNames<GateKind>{{"Add", GateKind::Add}, {"Multiply", GateKind::Multiply}})
//       .Field("door", &Gate::door)                              // GameObject*, Transform*, T* or vectors of them
//       .Field("tint", [](Gate& gate) -> Vec4& { return gate.look.tint; })   // a member reached by an accessor
//       .Property<int>("count", [](Gate& gate, int count) { gate.SetCount(count); });
//
// Every field of a prefab component must be registered: an unknown name is a load error, so
// typos are caught. "type" and "enabled" are reserved on every component. The registry lives as
// long as the loader that uses it (the game fills one at start-up); templates built from it do
// not refer back to it.
#include "engine/core/Assert.h"
#include "engine/prefab/PrefabField.h"
#include "engine/prefab/PrefabValue.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

class ComponentRegistry;
namespace PrefabDetail {
class PrefabCompiler;
}

// One registered name: a component type the prefab can create, or a base type (RegisterBase)
// that only serves as a filter in "@path:Type" references.
class ComponentType {
public:
    const std::string& Name() const { return mName; }
    std::type_index Type() const { return mType; }
    bool Creatable() const { return mAdd != nullptr; }
    const PrefabDetail::FieldBinding* FindField(std::string_view name) const;
    const std::vector<PrefabDetail::FieldBinding>& Fields() const { return mFields; }
    // True when this type is `base`, or declared it as a base (ComponentBinder::Base, Inherit),
    // or `base` is Component. Load time: no instance is needed, and nothing is thrown.
    bool IsA(std::type_index base) const;
    bool IsA(const ComponentType& base) const { return IsA(base.mType); }
    // The bases declared for this type (their own declared bases are found through the registry).
    const std::vector<std::type_index>& Bases() const { return mBases; }
    bool IsInstance(Component& component) const { return mIsInstance(component); }

private:
    friend class ComponentRegistry;
    friend class PrefabDetail::PrefabCompiler;
    template <class T> friend class ComponentBinder;
    ComponentType(std::string name, std::type_index type, const ComponentRegistry& registry)
        : mName(std::move(name)), mType(type), mRegistry(&registry) {}

    std::string mName;
    std::type_index mType;
    Component& (*mAdd)(GameObject& object) = nullptr;
    std::vector<std::type_index> mBases;
    const ComponentRegistry* mRegistry;
    bool (*mIsInstance)(Component& component) = nullptr;
    std::vector<PrefabDetail::FieldBinding> mFields;
};

namespace PrefabDetail {

template <class V> struct ReferenceTraits { static constexpr bool cIsReference = false; };
template <> struct ReferenceTraits<GameObject*> {
    static constexpr bool cIsReference = true;
    static constexpr ReferenceWant cWant = ReferenceWant::Object;
    using Element = GameObject*;
};
template <> struct ReferenceTraits<Transform*> {
    static constexpr bool cIsReference = true;
    static constexpr ReferenceWant cWant = ReferenceWant::Transform;
    using Element = Transform*;
};
template <class C>
requires std::is_base_of_v<Component, C>
struct ReferenceTraits<C*> {
    static constexpr bool cIsReference = true;
    static constexpr ReferenceWant cWant = ReferenceWant::Component;
    using Element = C*;
};
template <class E, class A>
requires ReferenceTraits<E>::cIsReference struct ReferenceTraits<std::vector<E, A>> : ReferenceTraits<E> {
    static constexpr bool cIsList = true;
};

template <class E> E ConvertTarget(const ResolvedTarget& target) {
    if constexpr (std::is_same_v<E, GameObject*>)
        return target.object;
    else if constexpr (std::is_same_v<E, Transform*>)
        return target.object ? &target.object->GetTransform() : nullptr;
    else
        return target.component ? dynamic_cast<E>(target.component) : nullptr;
}

template <class V> constexpr bool IsList() {
    return requires { ReferenceTraits<V>::cIsList; };
}

} // namespace PrefabDetail

// Adds fields to one registered type; every call returns the binder for chaining.
template <class T> class ComponentBinder {
public:
    ComponentBinder(ComponentType& type, const ComponentRegistry& registry) : mType(type), mRegistry(registry) {}

    // Declares that T derives from B (checked by the compiler), so references whose field or
    // ":Type" asks for a B find a T, and so do those asking for the bases B declares when B is
    // registered too (in any order). B need not be registered (an interface of the game's).
    template <class B> ComponentBinder& Base();

    // A public member: a plain value (PrefabValue.h) or a reference (GameObject*, Transform*,
    // a pointer to a component type, or a std::vector of one of those).
    // The member may belong to a base class of T.
    template <class M, class B>
    requires std::is_base_of_v<B, T> &&
        (!std::is_function_v<M>)ComponentBinder& Field(std::string_view name, M B::*member) {
        return Add<M>(name, [member](T& component, M value) { component.*member = std::move(value); });
    }
    // An enumeration (or a vector of one) written as a name from the table or as an integer.
    template <class M, class B, class E>
    requires std::is_base_of_v<B, T> &&
        (!std::is_function_v<M>)ComponentBinder& Field(std::string_view name, M B::*member, const EnumNames<E>& names) {
        return Add<M>(
            name, [member](T& component, M value) { component.*member = std::move(value); },
            std::make_shared<const PrefabEnumTable>(PrefabEnumTable::From(names)));
    }
    // A member reached through an accessor returning an lvalue reference:
    // [](Environment& e) -> Vec3& { return e.settings.skyColor; }.
    template <class Access>
    requires(!std::is_member_pointer_v<Access>) &&
        std::is_invocable_v<Access, T&>&& std::is_lvalue_reference_v<
            std::invoke_result_t<Access, T&>> ComponentBinder& Field(std::string_view name, Access access) {
        using M = std::remove_cvref_t<std::invoke_result_t<Access, T&>>;
        return Add<M>(name, [access](T& component, M value) { access(component) = std::move(value); });
    }
    template <class Access, class E>
    requires(!std::is_member_pointer_v<Access>) &&
        std::is_invocable_v<Access, T&>&& std::is_lvalue_reference_v<
            std::invoke_result_t<Access, T&>> ComponentBinder& Field(std::string_view name, Access access,
                                                                     const EnumNames<E>& names) {
        using M = std::remove_cvref_t<std::invoke_result_t<Access, T&>>;
        return Add<M>(
            name, [access](T& component, M value) { access(component) = std::move(value); },
            std::make_shared<const PrefabEnumTable>(PrefabEnumTable::From(names)));
    }
    // A value handed to a setter: set(T& component, V value). V is a value or reference type as for Field.
    template <class V, class Set> ComponentBinder& Property(std::string_view name, Set set) {
        return Add<V>(name, [set](T& component, V value) { set(component, std::move(value)); });
    }
    // A value of any form: parse(const nlohmann::json&, PrefabReadContext&, Parsed& out) reads it at
    // load time, reporting problems with context.Fail; apply(T&, const Parsed&) sets it at build time.
    template <class Parsed, class Parse, class Apply>
    ComponentBinder& Custom(std::string_view name, Parse parse, Apply apply) {
        return Bind(name, [parse, apply](const nlohmann::json& json, PrefabReadContext& context,
                                         PrefabDetail::FieldOutput& out) {
            Parsed parsed{};
            const size_t errorsBefore = context.ErrorCount();
            parse(json, context, parsed);
            if (context.ErrorCount() != errorsBefore) return;
            out.value = [apply, parsed = std::move(parsed)](Component& component) {
                apply(static_cast<T&>(component), parsed);
            };
        });
    }
    // Base<B>(), and every field registered so far for B (registered with Register or RegisterBase).
    template <class B> ComponentBinder& Inherit();

    const ComponentType& Type() const { return mType; }

private:
    template <class V, class Assign>
    ComponentBinder& Add(std::string_view name, Assign assign,
                         const std::shared_ptr<const PrefabEnumTable>& names = {}) {
        using namespace PrefabDetail;
        if constexpr (ReferenceTraits<V>::cIsReference) {
            using Element = typename ReferenceTraits<V>::Element;
            constexpr bool cList = IsList<V>();
            return Bind(name, [assign](const nlohmann::json& json, PrefabReadContext& context, FieldOutput& out) {
                out.referenceType.want = ReferenceTraits<V>::cWant;
                out.referenceType.list = cList;
                if constexpr (ReferenceTraits<V>::cWant == ReferenceWant::Component) {
                    using C = std::remove_pointer_t<Element>;
                    out.referenceType.componentType = typeid(C);
                    out.referenceType.accepts = &Accepts<C>;
                }
                std::string problem;
                if constexpr (cList) {
                    if (!json.is_array()) return context.Fail("expected an array of references");
                    out.references.resize(json.size());
                    for (size_t i = 0; i < json.size(); ++i) {
                        PrefabPathScope scope(context, i);
                        if (!ParseReferenceText(json[i], out.references[i], problem)) context.Fail(problem);
                    }
                } else {
                    out.references.resize(1);
                    if (!ParseReferenceText(json, out.references[0], problem)) return context.Fail(problem);
                }
                out.reference = [assign](Component& owner, const ResolvedTarget* targets, size_t count) {
                    if constexpr (cList) {
                        V list;
                        list.reserve(count);
                        for (size_t i = 0; i < count; ++i)
                            list.push_back(ConvertTarget<Element>(targets[i]));
                        assign(static_cast<T&>(owner), std::move(list));
                    } else {
                        assign(static_cast<T&>(owner), ConvertTarget<Element>(targets[0]));
                    }
                };
            });
        } else {
            return Bind(name,
                        [assign, names](const nlohmann::json& json, PrefabReadContext& context, FieldOutput& out) {
                            V value{};
                            const size_t errorsBefore = context.ErrorCount();
                            ReadPrefabValue(json, value, context, names.get());
                            if (context.ErrorCount() != errorsBefore) return;
                            out.value = [assign, value = std::move(value)](Component& component) {
                                assign(static_cast<T&>(component), value);
                            };
                        });
        }
    }

    ComponentBinder& Bind(std::string_view name, PrefabDetail::FieldBinding::Compile compile) {
        ENGINE_ASSERT(name != "type" && name != "enabled", "'type' and 'enabled' are reserved");
        ENGINE_ASSERT(!mType.FindField(name), "a component field is registered twice");
        PrefabDetail::FieldBinding& binding = mType.mFields.emplace_back();
        binding.name = std::string(name);
        binding.compile = std::move(compile);
        return *this;
    }

    ComponentType& mType;
    const ComponentRegistry& mRegistry;
};

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // A component type prefabs may create by name. T must be default-constructible. Each name and
    // each type is registered once.
    template <class T> ComponentBinder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "prefab component types derive from Component");
        static_assert(std::is_default_constructible_v<T>, "prefab component types are default-constructible");
        ComponentType& type = Add<T>(std::move(name));
        type.mAdd = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        return ComponentBinder<T>(type, *this);
    }
    // A base type (possibly abstract): prefabs cannot create it, but "@path:Type" may name it, and
    // the fields bound here can be inherited by the registered types derived from it (Inherit).
    template <class T> ComponentBinder<T> RegisterBase(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "prefab component types derive from Component");
        return ComponentBinder<T>(Add<T>(std::move(name)), *this);
    }

    // Null when absent.
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    template <class T> const ComponentType* Find() const { return Find(std::type_index(typeid(T))); }
    size_t Count() const { return mTypes.size(); }

private:
    template <class T> ComponentType& Add(std::string name) {
        ENGINE_ASSERT(!Find(name), "a component type name is registered twice");
        ENGINE_ASSERT(!Find<T>(), "a component type is registered twice");
        mTypes.push_back(std::unique_ptr<ComponentType>(new ComponentType(std::move(name), typeid(T), *this)));
        ComponentType& type = *mTypes.back();
        type.mIsInstance = &PrefabDetail::Accepts<T>;
        return type;
    }

    std::vector<std::unique_ptr<ComponentType>> mTypes; // stable addresses
};

template <class T> template <class B> ComponentBinder<T>& ComponentBinder<T>::Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: B must be a base class of T");
    const std::type_index base = typeid(B);
    if (std::find(mType.mBases.begin(), mType.mBases.end(), base) == mType.mBases.end()) mType.mBases.push_back(base);
    return *this;
}

template <class T> template <class B> ComponentBinder<T>& ComponentBinder<T>::Inherit() {
    const ComponentType* base = mRegistry.template Find<B>();
    ENGINE_ASSERT(base, "Inherit<B>: register B before the types that inherit its fields");
    Base<B>();
    for (const auto& field : base->Fields())
        Bind(field.name, field.compile);
    return *this;
}

} // namespace Engine
