#pragma once
#include "core/services/Service.h"
#include "liveops/offers/OfferDataSets.h"
#include "liveops/offers/OfferGrant.h"
#include "liveops/offers/OfferTypes.h"
#include "liveops/shop/WeldSkinType.h"

#include <array>
#include <string>
#include <vector>

namespace Zalt::Core {

class SpecialOfferPanel;

// Holds the pictures and prize animations of every offer kind and fills one of the five offer
// panels with an entry of the offer list.
class OfferDataSetManager : public Service {
public:
    ZALT_CLASS_NAME(OfferDataSetManager)

    Engine::Routine Initialize() override;

    // The first entry of each list with that type, or none.
    const ::Zalt::Core::OfferDataSet* GetDataSet(MainOfferType type) const;
    const ::Zalt::Core::MiniOfferDataSet* GetMiniDataSet(MiniOfferType type) const;
    const ::Zalt::Core::BetterWelderDataSet* GetBetterWelderDataSet(WelderType type) const;
    const ::Zalt::Core::RareWelderDataSet* GetRareWelderDataSet(WelderType type) const;

    // Each returns whether a panel now shows the offer: false for a moment without a panel
    // of its kind, or when the scene lacks that panel (an error is logged).
    // A big offer, claim offer or tool pack, by the moment myTpye.
    bool Display(const ::Zalt::Core::OfferDataSet* dataSet, const ::Zalt::Core::MiniOfferDataSet* first,
                 OfferType myTpye, const ::Zalt::Core::MiniOfferDataSet* second, const OfferHelper& check);
    bool Display(const ::Zalt::Core::BetterWelderDataSet* welders, WelderType type, const OfferHelper& check,
                 WelderType curType);
    bool Display(const ::Zalt::Core::RareWelderDataSet* welders, WelderType type, const OfferHelper& check,
                 WelderType curType, WeldSkinType weldSkinType, const ::Zalt::Core::MiniOfferDataSet* first,
                 const ::Zalt::Core::MiniOfferDataSet* second);

    // "+2  Rate ": the amount truncated to a whole number and the stat's word.
    static std::string MiniOfferText(const MiniOfferHelper& offer);

    // Editor data.
    std::vector<::Zalt::Core::OfferDataSet> OfferDataSet;
    std::vector<::Zalt::Core::MiniOfferDataSet> MiniOfferDataSet;
    std::vector<::Zalt::Core::BetterWelderDataSet> BetterWelderDataSet;
    std::vector<::Zalt::Core::RareWelderDataSet> RareWelderDataSet;
    ::Zalt::Core::SpecialOfferPanel* SpecialOfferPanel = nullptr;                 // big offers at start and end
    ::Zalt::Core::SpecialOfferPanel* ClaimOfferPanel = nullptr;                   // claim offers
    ::Zalt::Core::SpecialOfferPanel* SpecialOfferPanelWithOutMainOffer = nullptr; // tool packs
    ::Zalt::Core::SpecialOfferPanel* StartWithBetterWelderPanel = nullptr;
    ::Zalt::Core::SpecialOfferPanel* StartWithRareWelderPanel = nullptr;

    // The five panels, in the order above (null entries where the scene has none).
    std::array<::Zalt::Core::SpecialOfferPanel*, 5> Panels() const;
    // The entry last displayed at a moment, and the last grant of any panel.
    const ShownOffer& LastShown(OfferType moment) const;
    const OfferGrant& LastGrant() const { return _lastGrant; }
    void RecordGrant(const OfferGrant& grant) { _lastGrant = grant; }

private:
    static void Show(::Zalt::Core::SpecialOfferPanel* panel);
    void Remember(const OfferHelper& check, OfferType moment, WelderType welder);

    std::array<ShownOffer, 8> _shown{}; // by OfferType value
    OfferGrant _lastGrant;
};

} // namespace Zalt::Core
