/*
 * Turns an entry of the offer list into a filled, visible panel. The Get lookups find the picture
 * data for a type, and a Display overload picks its panel, opens it, fills it with Set and then
 * SetPictures, and finally notes the entry in _shown under its moment for the state dump. Missing
 * picture data does not stop an offer: sprite names and tints fall back to shared defaults. A
 * missing panel does stop it, and then nothing is opened or noted. Initialize hands the services
 * to the panels after a one-frame wait.
 */
#include "liveops/offers/OfferDataSetManager.h"
#include "core/services/MainServices.h"
#include "engine/core/NumberCast.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "liveops/offers/SpecialOfferPanel.h"

#include <fmt/format.h>

#include <cmath>

namespace Zalt::Core {

namespace {

// Scans in list order and compares the field that the member pointer selects, so one loop serves
// all four lists. Where two entries share a type, the earlier one wins. The result points into the
// caller's vector and lasts only until that vector is changed.
template <class Entry, class Type, class Member>
const Entry* FirstOfType(const std::vector<Entry>& list, Type type, Member member, const char* listName) {
    for (const Entry& entry : list)
        if (entry.*member == type) return &entry;
    Engine::Log::Error("OfferDataSetManager: {} has no entry for type {}", listName, static_cast<int>(type));
    return nullptr;
}

// These two need static lifetime because SpriteOf and ColorOf return references to them when there
// is no entry.
const std::string cNoSprite;
const Engine::Vec4 cWhite{1.0f};

template <class Entry> const std::string& SpriteOf(const Entry* entry, std::string Entry::*member) {
    return entry ? entry->*member : cNoSprite;
}
template <class Entry> const Engine::Vec4& ColorOf(const Entry* entry) { return entry ? entry->Color : cWhite; }

const char* StatWord(MiniOfferType type) {
    switch (type) {
    case MiniOfferType::WeldRate:
        return "Rate ";
    case MiniOfferType::Size:
        return "Size ";
    case MiniOfferType::Income:
        return "Income ";
    case MiniOfferType::Accuracy:
        return "Accuracy ";
    case MiniOfferType::Power:
        return "Power ";
    // Listed by name instead of under a default, so a compiler that checks enum switches can point
    // out a newly added stat. These two, and values outside the enum, give no word.
    case MiniOfferType::Empty:
    case MiniOfferType::Gem:
        break;
    }
    return "";
}

} // namespace

Engine::Routine OfferDataSetManager::Initialize() {
    co_await Engine::NextFrame{};
    // Panels() lists the panel fields as they stand after the wait, so a panel must be in its
    // field by then to receive the services here.
    for (::Zalt::Core::SpecialOfferPanel* panel : Panels())
        if (panel) panel->TakeServices(Services(*this));
}

const OfferDataSet* OfferDataSetManager::GetDataSet(MainOfferType type) const {
    // The first OfferDataSet is the member vector and the second is the struct: left of :: the
    // lookup considers only types and namespaces. The other three lookups rely on the same rule.
    return FirstOfType(OfferDataSet, type, &OfferDataSet::OfferType, "OfferDataSet");
}
const MiniOfferDataSet* OfferDataSetManager::GetMiniDataSet(MiniOfferType type) const {
    return FirstOfType(MiniOfferDataSet, type, &MiniOfferDataSet::MiniOfferType, "MiniOfferDataSet");
}
const BetterWelderDataSet* OfferDataSetManager::GetBetterWelderDataSet(WelderType type) const {
    return FirstOfType(BetterWelderDataSet, type, &BetterWelderDataSet::WelderType, "BetterWelderDataSet");
}
const RareWelderDataSet* OfferDataSetManager::GetRareWelderDataSet(WelderType type) const {
    return FirstOfType(RareWelderDataSet, type, &RareWelderDataSet::WelderType, "RareWelderDataSet");
}

std::string OfferDataSetManager::MiniOfferText(const MiniOfferHelper& offer) {
    // Only the text is cut to a whole number: 2.9 on WeldRate reads "+2  Rate ", while Display
    // passes the panel the unrounded 2.9 as well.
    const int amount = Engine::TruncToInt(offer.UpgradeValue);
    return fmt::format("+{}  {}", amount, StatWord(offer.MiniOfferType));
}

// OfferStateDump pairs these with a list of names by position, so a change of order or count must
// be made there too.
std::array<::Zalt::Core::SpecialOfferPanel*, 5> OfferDataSetManager::Panels() const {
    return {SpecialOfferPanel, ClaimOfferPanel, SpecialOfferPanelWithOutMainOffer, StartWithBetterWelderPanel,
            StartWithRareWelderPanel};
}

const ShownOffer& OfferDataSetManager::LastShown(OfferType moment) const {
    static const ShownOffer cNone;
    // A negative moment becomes a huge unsigned value, so the single size comparison below covers
    // both ends. Valid slots are 0 to 7, and RareWelder is 7.
    const auto index = static_cast<size_t>(moment);
    return index < _shown.size() ? _shown[index] : cNone;
}

// Overwrites what the moment held before, so only the latest entry per moment is kept. A moment
// outside the array is dropped silently.
void OfferDataSetManager::Remember(const OfferHelper& check, OfferType moment, WelderType welder) {
    const auto index = static_cast<size_t>(moment);
    if (index >= _shown.size()) return;
    _shown[index] = ShownOffer{true, check.UniqueId, check.LevelIndex, check.MainOfferType, welder};
}

// Dereferences the panel unchecked: every Display overload tests its pointer before calling this.
void OfferDataSetManager::Show(::Zalt::Core::SpecialOfferPanel* panel) {
    panel->GetGameObject().SetActive(true);
    panel->OpenPanel();
}

bool OfferDataSetManager::Display(const ::Zalt::Core::OfferDataSet* dataSet,
                                  const ::Zalt::Core::MiniOfferDataSet* first, OfferType myTpye,
                                  const ::Zalt::Core::MiniOfferDataSet* second, const OfferHelper& check) {
    ::Zalt::Core::SpecialOfferPanel* panel = nullptr;
    // Set for the two Mini moments, which show stats without a main prize; it keeps a prize
    // animation off the panel even if a data set was passed.
    bool toolPack = false;
    switch (myTpye) {
    case OfferType::Claim:
        panel = ClaimOfferPanel;
        break;
    case OfferType::Start:
    case OfferType::End:
        panel = SpecialOfferPanel;
        break;
    case OfferType::StartMini:
    case OfferType::EndMini:
        panel = SpecialOfferPanelWithOutMainOffer;
        toolPack = true;
        break;
    // Empty and the two welder moments end here without a log line, since the welder offers have
    // their own overloads. A known moment whose panel is absent is logged below instead.
    default:
        return false;
    }
    if (!panel) {
        Engine::Log::Error("OfferDataSetManager: no panel for offers at moment {}", OfferTypeName(myTpye));
        return false;
    }
    Show(panel);
    // Without a data set, the prize still comes from the list entry. A tool pack from OfferManager
    // takes this path, as it passes no data set.
    const MainOfferType prize = dataSet ? dataSet->OfferType : check.MainOfferType;
    // The condition groups as (toolPack || !dataSet), so dataSet is read only when it is set.
    panel->Set(toolPack || !dataSet ? nullptr : dataSet->AnimatorController,
               SpriteOf(first, &MiniOfferDataSet::MiniOfferSprite),
               SpriteOf(second, &MiniOfferDataSet::MiniOfferSprite), MiniOfferText(check.FirstOffer),
               MiniOfferText(check.SecondOffer), prize, check.FirstOffer.MiniOfferType, check.SecondOffer.MiniOfferType,
               check.FirstOffer.UpgradeValue, check.SecondOffer.UpgradeValue, myTpye, check.LevelIndex);
    panel->SetPictures(dataSet ? dataSet->MainSprite : cNoSprite, ColorOf(dataSet), ColorOf(first), ColorOf(second),
                       dataSet ? dataSet->DisplayName : cNoSprite);
    // WelderType::Empty marks this as a prize offer; the state dump then writes the prize instead
    // of a welder.
    Remember(check, myTpye, WelderType::Empty);
    return true;
}

bool OfferDataSetManager::Display(const ::Zalt::Core::BetterWelderDataSet* welders, WelderType type,
                                  const OfferHelper& check, WelderType curType) {
    if (!StartWithBetterWelderPanel) {
        Engine::Log::Error("OfferDataSetManager: no panel for better welder offers");
        return false;
    }
    Show(StartWithBetterWelderPanel);
    // curType carries a plain welder index, not a machine number, and the cast gives it back:
    // index 3 arrives as the value named WM3, although the welder of index 3 is WM4.
    StartWithBetterWelderPanel->Set(SpriteOf(welders, &BetterWelderDataSet::WelderSprite), std::string(),
                                    check.LevelIndex, check.OfferType, type, static_cast<int>(curType));
    // There is no main prize picture here, and no stats, so white goes where the rare welder
    // overload passes the tints of its two stats.
    StartWithBetterWelderPanel->SetPictures(cNoSprite, ColorOf(welders), cWhite, cWhite);
    Remember(check, check.OfferType, type);
    return true;
}

bool OfferDataSetManager::Display(const ::Zalt::Core::RareWelderDataSet* welders, WelderType type,
                                  const OfferHelper& check, WelderType curType, WeldSkinType weldSkinType,
                                  const ::Zalt::Core::MiniOfferDataSet* first,
                                  const ::Zalt::Core::MiniOfferDataSet* second) {
    if (!StartWithRareWelderPanel) {
        Engine::Log::Error("OfferDataSetManager: no panel for rare welder offers");
        return false;
    }
    Show(StartWithRareWelderPanel);
    // Unlike the better welder offer, this one also hands over the skin and both stats, each as
    // sprite, text, type and raw amount.
    StartWithRareWelderPanel->Set(
        SpriteOf(welders, &RareWelderDataSet::WelderSprite), std::string(), check.LevelIndex, check.OfferType, type,
        static_cast<int>(curType), weldSkinType, SpriteOf(first, &MiniOfferDataSet::MiniOfferSprite),
        SpriteOf(second, &MiniOfferDataSet::MiniOfferSprite), MiniOfferText(check.FirstOffer),
        MiniOfferText(check.SecondOffer), check.FirstOffer.MiniOfferType, check.SecondOffer.MiniOfferType,
        check.FirstOffer.UpgradeValue, check.SecondOffer.UpgradeValue);
    StartWithRareWelderPanel->SetPictures(cNoSprite, ColorOf(welders), ColorOf(first), ColorOf(second));
    Remember(check, check.OfferType, type);
    return true;
}

} // namespace Zalt::Core
