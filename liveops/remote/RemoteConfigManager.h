#pragma once
#include "core/services/Service.h"
#include "liveops/remote/EconomyRanges.h"
#include "liveops/remote/RemoteRecords.h"

#include <string>
#include <vector>

namespace Zalt::InGame {
enum class GateStat;
}

namespace Zalt::Core {

class DataManager;
class GameManager;
class UpgradeManager;

// Every tunable that can change without a new build, read once at start-up from the
// publisher's remote configuration, each with its default record (the RemoteDefaults base,
// loaded from content/remote/RemoteDefaults.json). Values stay fixed until the game closes.
//
// Bad remote data never crashes the game: text that does not read as its record, a level order
// piece that is not a whole number, an empty list that is indexed, or an index outside its list
// use the default record instead, with an error line naming the key.
class RemoteConfigManager : public Service, public RemoteDefaults {
public:
    ZALT_CLASS_NAME(RemoteConfigManager)

    static constexpr int cCurrentStatLevel = 2147483647; // step getters: use the gate's in-run level
    // Valid ranges of remote numbers; a value outside is refused with an error and the default:
    // the four velocities ("GunUpVertical", "GunUpHorizontal", " WeldVertical", " WeldHorizontal")
    // in units a second, the final variant of "LevelEnding", and every gate step at least 1.
    static constexpr float cMinVelocity = 0.0f;
    static constexpr float cMaxVelocity = 100.0f;
    static constexpr int cLastLevelEnding = 4;

    Engine::Routine Initialize() override;

    const ::Zalt::Core::InterstitialOptions& GetInterstitialOptions() const { return _interstitialOptions; }
    int GetInterTimerCountDown() const { return _interstitialOptions.InterTimerCountDown; }
    int GetInterTimerAfterRewarded() const { return _interstitialOptions.InterTimerAfterRewarded; }
    int GetInterLevel() const { return _interstitialOptions.StartLevel; }
    bool GetAndroidHaptic() const { return _androidHapticOptions.AndroidHapticOption; }
    float GetGunUpVerticalVelocity() const { return _gunUpVertical.GunUpVerticalVelocity; }
    float GetGunUpHorizontalVelocity() const { return _gunUpHorizontal.GunUpHorizontalVelocity; }
    float GetWeldVerticalVelocity() const { return _weldVertical.WeldVerticalVelocity; }
    float GetWeldHorizontalVelocity() const { return _weldHorizontal.WeldHorizontalVelocity; }
    int GetPowerGateStepInterval(int i) const;
    int GetWeldRateGateStepInterval(int i) const;
    int GetAccuracyGateStepInterval(int i) const;
    int GetSizeGateStepInterval(int i) const;
    int GetIncomeStepInterval(int i) const;
    // The longest of the stat's step lists (remote and default): every gate level from there on
    // reads the same step.
    int GateStepListLength(InGame::GateStat stat) const;
    // The level asset of a level number; past the order, from firstGenerated on (> 0), the level's own.
    int GetLevel(int levelNo, int firstGenerated = 0) const;
    bool GetRateUs() const;
    int GetFinalChestGemAmount(int index) const;
    bool GetFakeData(int& percent, int& min, int& max) const;
    bool GetEnableFinalFake() const { return _enableFinalFake.Enable; }
    bool GetEnableSounds() const { return _enableSounds.Enable; }
    bool GetWeldReactionIndicator() const { return _weldReaction.WeldReactionIndicator; }
    bool GetWeldBar() const { return _weldBar.EnableWeldBar; }
    bool GetWeldGemIndicator() const { return _weldGem.WeldGemIndicator; }
    int GetLevelEnd() const { return _levelEnding.LvlEnding; }
    const ::Zalt::Core::GeneratedLevels& GetGeneratedLevels() const { return _generatedLevels; }
    static constexpr float cMaxSteepness = 10.0f;

    const std::vector<int>& LevelOrderList() const { return _levelOrderList; }
    const std::vector<int>& LevelOrderAfterFinishList() const { return _levelOrderAfterFinishList; }
    const std::vector<int>& RateUsList() const { return _rateUsList; }

    // Re-read one key and rebuild its lists.
    void LevelOrderHandle();
    void LevelOrder2Handle();
    void RateUsHandle();

    template <class T> static std::string GetStr(const T& record) { return Engine::ToJson(record); }
    template <class T> static T GetObject(const std::string& text) {
        T record{};
        std::string error;
        Engine::FromJson(text, record, error);
        return record;
    }

    // Developer diagnostics: the JSON text of a record, for pasting into the remote configuration.
    void TestLevelEnd() const;
    void TestLevelEndingHandle() const;
    void TestWeldBar() const;
    void TestWeldGem() const;
    void TestWeldRateEconomy() const;
    void TestAccuracyEconomy() const;
    void TestPowerEconomy() const;
    void TestSizeEconomy() const;
    void TestIncomeEconomy() const;
    void TestFinalChestGemAmount() const;
    void TestLevelOrderHandle() const;
    void TestRateUs() const;
    void TestFakeFinal() const;
    void TestFakeFinalData() const;
    void TestOfferOptionHelper() const;

    // Editor data: the default records' content file, relative to the content folder.
    std::string defaultsFile = "remote/RemoteDefaults.json";

protected:
    void Awake() override;

private:
    template <class T> void ReadTextKey(const char* key, const T& defaults, T& current);
    bool ReadBoolKey(const char* key, bool defaultValue);
    float ReadFloatKey(const char* key, float defaultValue);
    template <class T> void CheckSteps(const char* key, const T& defaults, T& current);
    void CheckEconomy(const EconomyRanges::ValueRange& range, const std::vector<UpgradeData>& defaults,
                      std::vector<UpgradeData>& current);
    void CheckEconomies();
    void ReadAllKeys();
    void UseDefaults();
    void HandOverLists();
    bool BuildLevelLists(const std::string& order, const std::string& afterFinish, const char* key);
    void BuildDefaultLevelLists();
    int StepAt(const std::vector<int>& current, const std::vector<int>& defaults, int i, const char* key) const;
    int CurrentLevelNumber() const;

    ::Zalt::Core::InterstitialOptions _interstitialOptions;
    ::Zalt::Core::AndroidHapticOptions _androidHapticOptions;
    ::Zalt::Core::PowerGateStepInterval _powerGateStepInterval;
    ::Zalt::Core::WeldRateGateStepInterval _weldRateGateStepInterval;
    ::Zalt::Core::AccuracyGateStepInterval _accuracyGateStepInterval;
    ::Zalt::Core::SizeGateStepInterval _sizeGateStepInterval;
    ::Zalt::Core::IncomeStepInterval _incomeStepInterval;
    ::Zalt::Core::AccuracyEconomy _accuracyEconomy;
    ::Zalt::Core::PowerEconomy _powerEconomy;
    ::Zalt::Core::SizeEconomy _sizeEconomy;
    ::Zalt::Core::IncomeEconomy _incomeEconomy;
    ::Zalt::Core::WeldRateEconomy _weldRateEconomy;
    ::Zalt::Core::OfferOptions _offerOptions;
    ::Zalt::Core::GunUpVertical _gunUpVertical;
    ::Zalt::Core::GunUpHorizontal _gunUpHorizontal;
    ::Zalt::Core::WeldVertical _weldVertical;
    ::Zalt::Core::WeldHorizontal _weldHorizontal;
    ::Zalt::Core::FinalChestGemAmount _finalChestGemAmount;
    ::Zalt::Core::EnableFinalFake _enableFinalFake;
    ::Zalt::Core::FakeFinal _fakeFinal;
    ::Zalt::Core::LevelOrder _levelOrder;
    ::Zalt::Core::LevelOrder2 _levelOrder2;
    ::Zalt::Core::RateUs _rateUs;
    ::Zalt::Core::EnableSounds _enableSounds;
    ::Zalt::Core::WeldReaction _weldReaction;
    ::Zalt::Core::WeldBar _weldBar;
    ::Zalt::Core::WeldGem _weldGem;
    ::Zalt::Core::LevelEnding _levelEnding;
    ::Zalt::Core::GeneratedLevels _generatedLevels;

    std::vector<int> _levelOrderList;
    std::vector<int> _levelOrderAfterFinishList;
    std::vector<int> _rateUsList;

    GameManager* _gameManager = nullptr;
    UpgradeManager* _upgradeManager = nullptr;
    DataManager* _dataManager = nullptr;
};

} // namespace Zalt::Core
