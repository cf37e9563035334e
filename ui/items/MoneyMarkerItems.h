#pragma once
#include "ui/framework/UIItem.h"

namespace Zalt::Core {

// Markers that group the money widgets in the panels' data; no behaviour of their own.
class MoneyUIItem : public UIItem {};
class MoneyImageOnButtonUIItem : public UIItem {};
class MoneyBarUIItem : public UIItem {};
class EarnMoneyUIItem : public UIItem {};
class CenterMoneyIndicatorUIItem : public UIItem {};

} // namespace Zalt::Core
