/*
 * Connects the offer classes to prefab data. The first half defines the written forms of prizes
 * and upgrade cards and converts them to the types used at run time, loading animator controllers
 * on the way. The second half registers the components, with those converters attached where a
 * plain field binding is not enough, and then registers the methods that buttons can call by name.
 * Conversion problems are reported through the prefab read context, with the index of the entry
 * concerned.
 */
#include "liveops/offers/OfferComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabValue.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/offers/OfferDataSetManager.h"
#include "liveops/offers/OfferGenerateManager.h"
#include "liveops/offers/OfferManager.h"
#include "liveops/offers/OfferSaveSystemManager.h"
#include "liveops/offers/SpecialOfferManager.h"
#include "liveops/offers/SpecialOfferPanel.h"
#include "ui/framework/ButtonClick.h"
#include "ui/framework/PanelRegistration.h"

#include <nlohmann/json.hpp>
#include <fmt/format.h>

namespace Zalt::Core {

// The data forms of the data sets. Enumerations are written as their integer values.
ENGINE_JSON_RECORD(MiniOfferDataSet, MiniOfferType, MiniOfferSprite, Color)
ENGINE_JSON_RECORD(BetterWelderDataSet, WelderType, WelderSprite, Color)
ENGINE_JSON_RECORD(RareWelderDataSet, WelderType, WelderSprite, Color)

namespace {

// A prize entry as written: the animation is an asset key ("Assets/Animators/X.controller",
// content/animators/X.json) or empty for none.
struct OfferDataSetEntry {
    // Kept as a plain string and copied unchanged into the data set; only the animator key below
    // is resolved while reading.
    std::string MainSprite;
    std::string AnimatorController;
    MainOfferType OfferType = MainOfferType::Normal;
    Engine::Vec4 Color{1.0f};
    std::string DisplayName;
};
// The listed member names are the keys in the data, so renaming a member here also changes the
// format of the written data sets.
ENGINE_JSON_RECORD(OfferDataSetEntry, MainSprite, AnimatorController, OfferType, Color, DisplayName)

// An upgrade or skin card of the bundle generator as written.
struct UpgradeFeaturesEntry {
    std::string UpgradeName;
    std::string Sprite;
};
ENGINE_JSON_RECORD(UpgradeFeaturesEntry, UpgradeName, Sprite)

std::vector<UpgradeFeatures> ToFeatures(const std::vector<UpgradeFeaturesEntry>& entries) {
    // Sized up front and filled by index, so the result has the same count and order as the data,
    // and an empty list gives an empty result. Members of UpgradeFeatures other than the two
    // copied here keep their defaults.
    std::vector<UpgradeFeatures> features(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        features[i].UpgradeName = entries[i].UpgradeName;
        features[i].Sprite = entries[i].Sprite;
    }
    return features;
}

// Works in two stages: the whole array is read into plain entries, then each entry is turned into
// a data set and its controller key is resolved through the context. Results are appended to out,
// and whatever it already holds is left in place.
void ReadOfferDataSets(const nlohmann::json& json, Engine::PrefabReadContext& context, std::vector<OfferDataSet>& out) {
    std::vector<OfferDataSetEntry> entries;
    Engine::ReadPrefabValue(json, entries, context);
    for (size_t i = 0; i < entries.size(); ++i) {
        const OfferDataSetEntry& entry = entries[i];
        // The braces fill OfferDataSet by position, so the order of its members matters here. The
        // controller starts as null, which is also the final state for an entry without an
        // animation.
        OfferDataSet set{entry.MainSprite, nullptr, entry.OfferType, entry.Color, entry.DisplayName};
        if (!entry.AnimatorController.empty()) {
            std::string file;
            std::string error;
            // A null result means that the asset could not be read, and error then holds the
            // reason. On success file names the source for the message about a failed parse.
            const nlohmann::json* source = context.ReadAsset(entry.AnimatorController, file, error);
            // A new controller is made for each entry, so two prizes naming the same asset get
            // separate objects.
            auto controller = std::make_shared<Engine::AnimatorController>();
            if (!source) {
                // The index counts from zero: a problem in the third entry is reported as
                // "[2].AnimatorController: ...".
                context.Fail(fmt::format("[{}].AnimatorController: {}", i, error));
            } else if (!Engine::AnimatorController::FromJson(*source, *controller, error)) {
                context.Fail(fmt::format("[{}].AnimatorController: {}: {}", i, file, error));
            } else {
                // Attached only after a successful parse, so a half-filled controller never
                // reaches a data set.
                set.AnimatorController = std::move(controller);
            }
        }
        // Reached whether or not the controller loaded, as long as Fail returns. Three entries
        // with a bad second one then still give three sets, the second without a controller, and
        // the positions keep matching the data.
        out.push_back(std::move(set));
    }
}

} // namespace
} // namespace Zalt::Core

namespace Zalt {

void RegisterOfferComponents(Engine::ComponentRegistry& registry) {
    using namespace Core;
    registry.Register<OfferManager>("OfferManager");
    // Both card lists are read as UpgradeFeaturesEntry and converted by ToFeatures before they are
    // assigned, so each assignment replaces the generator's whole list.
    registry.Register<OfferGenerateManager>("OfferGenerateManager")
        .Property<std::vector<UpgradeFeaturesEntry>>(
            "_upgradeFeatures",
            [](OfferGenerateManager& generator, auto entries) { generator._upgradeFeatures = ToFeatures(entries); })
        .Property<std::vector<UpgradeFeaturesEntry>>(
            "_skinFeatures",
            [](OfferGenerateManager& generator, auto entries) { generator._skinFeatures = ToFeatures(entries); });
    registry.Register<OfferSaveSystemManager>("OfferSaveSystemManager");
    registry.Register<SpecialOfferManager>("SpecialOfferManager")
        .Field("_specialOfferPanel", &SpecialOfferManager::_specialOfferPanel)
        .Field("_loseItButton", &SpecialOfferManager::_loseItButton)
        .Field("_loseItButtonTimer", &SpecialOfferManager::_loseItButtonTimer);
    // The main data sets need a custom reader because their controllers come from other assets,
    // which takes the read context. The setter copies the vector, but the copied sets still point
    // to the same controllers, so managers filled from one read share them. The three other lists
    // hold plain values and are bound directly.
    registry.Register<OfferDataSetManager>("OfferDataSetManager")
        .Custom<std::vector<OfferDataSet>>(
            "OfferDataSet", &ReadOfferDataSets,
            [](OfferDataSetManager& manager, const std::vector<OfferDataSet>& sets) { manager.OfferDataSet = sets; })
        .Field("MiniOfferDataSet", &OfferDataSetManager::MiniOfferDataSet)
        .Field("BetterWelderDataSet", &OfferDataSetManager::BetterWelderDataSet)
        .Field("RareWelderDataSet", &OfferDataSetManager::RareWelderDataSet)
        .Field("SpecialOfferPanel", &OfferDataSetManager::SpecialOfferPanel)
        .Field("ClaimOfferPanel", &OfferDataSetManager::ClaimOfferPanel)
        .Field("SpecialOfferPanelWithOutMainOffer", &OfferDataSetManager::SpecialOfferPanelWithOutMainOffer)
        .Field("StartWithBetterWelderPanel", &OfferDataSetManager::StartWithBetterWelderPanel)
        .Field("StartWithRareWelderPanel", &OfferDataSetManager::StartWithRareWelderPanel);
    // Panels are registered through RegisterPanel instead of the registry's own Register, and
    // their fields are chained on in the same way.
    RegisterPanel<SpecialOfferPanel>(registry, "SpecialOfferPanel")
        .Field("Animator", &SpecialOfferPanel::Animator)
        .Field("FirstMiniOffer", &SpecialOfferPanel::FirstMiniOffer)
        .Field("SecondMiniOffer", &SpecialOfferPanel::SecondMiniOffer)
        .Field("FirstMiniOfferText", &SpecialOfferPanel::FirstMiniOfferText)
        .Field("SecondMiniOfferText", &SpecialOfferPanel::SecondMiniOfferText)
        .Field("LoseItObject", &SpecialOfferPanel::LoseItObject)
        .Field("BetterWelderImage", &SpecialOfferPanel::BetterWelderImage)
        .Field("OldLevel", &SpecialOfferPanel::OldLevel)
        .Field("NewLevel", &SpecialOfferPanel::NewLevel)
        .Field("StartGameButton", &SpecialOfferPanel::StartGameButton)
        .Field("MainOfferImage", &SpecialOfferPanel::MainOfferImage)
        .Field("MainOfferText", &SpecialOfferPanel::MainOfferText);

    // Click methods are kept per class and looked up by string, separately from the component
    // fields above. A new button handler therefore needs its own line here, even if its class is
    // already registered.
    ClickMethods::Register<SpecialOfferPanel>("RewardedButtonEvent", &SpecialOfferPanel::RewardedButtonEvent);
    ClickMethods::Register<SpecialOfferPanel>("RewardedResultTest", &SpecialOfferPanel::RewardedResultTest);
    ClickMethods::Register<SpecialOfferPanel>("LoseItButtonEvent", &SpecialOfferPanel::LoseItButtonEvent);
    ClickMethods::Register<SpecialOfferPanel>("StartButton", &SpecialOfferPanel::StartButton);
    // These belong to the manager and not to the panel, so a button using them has to target a
    // SpecialOfferManager.
    ClickMethods::Register<SpecialOfferManager>("ShowOffer", &SpecialOfferManager::ShowOffer);
    ClickMethods::Register<SpecialOfferManager>("RejectOffer", &SpecialOfferManager::RejectOffer);
    ClickMethods::Register<SpecialOfferManager>("AcceptOffer", &SpecialOfferManager::AcceptOffer);
    ClickMethods::Register<SpecialOfferManager>("AfterRewarded", &SpecialOfferManager::AfterRewarded);
}

} // namespace Zalt
