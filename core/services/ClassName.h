#pragma once
#include <string_view>

// Services and panels are found by the unqualified name of their class ("DataManager").
// Each such class states its name once with ZALT_CLASS_NAME; the static form serves lookups
// by type, the virtual form registration by the object's concrete class.
#define ZALT_CLASS_NAME(Type)                                                     \
    static constexpr std::string_view StaticClassName() { return #Type; }         \
    std::string_view ClassName() const override { return StaticClassName(); }
