#pragma once
#include "core/services/Service.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace Engine {
class Transform;
class WorldText;
} // namespace Engine
namespace Zalt::InGame {
class Character;
}

namespace Zalt::Core {

class DataManager;
class GameManager;

// The best-distance flag of the final section. At each level start it is planted at the saved
// best distance beyond the level's final point (hidden while there is no best); at each level
// end the run is measured against the best, and a farther run moves the flag to the character,
// writes the new best on its label and saves it. The flag object lives in the main scene, not
// in a level, and its spring-up tween carries the id cFlagAnimId.
class FinalFlagManager : public Service {
public:
    ZALT_CLASS_NAME(FinalFlagManager)

    static constexpr std::string_view Flag = "Flag";                 // float: best distance, 0 = none
    static constexpr std::string_view FlagPosition = "FlagPosition"; // Vec3: where the best was planted
    static constexpr std::string_view cFlagAnimId = "flagAnim";
    static constexpr float cFlagOffset = 2.0f; // metres beyond the measured point along +z

    // Waits for the end of the frame, records the flag's rotation, takes the level lifecycle
    // service and the save store.
    Engine::Routine Initialize() override;

    // Level ready: hides the flag when there is no best yet, else plants it at the final point
    // moved along world z by best + cFlagOffset, and plays it. Leaves the label as it is.
    void FlagInitialize();
    // Level end: measures the character's straight-line distance to the final point; a farther
    // run than the saved best (a tie is not) plants the flag at the final point's x and y and the
    // character's z + cFlagOffset, writes "Best\n<metres> m", plays it and saves the best and the
    // flag's position (two writes of the save store).
    void Calculater();
    // Shows the flag, restores its start-up rotation and restarts every cFlagAnimId tween.
    void Play();
    // The distance of the last level end, truncated (the level-completed analytics "score").
    int GetDistance() const { return static_cast<int>(_distance); }
    // The current level's character; null (with an error line) when there is no level.
    InGame::Character* GetCharacter() const;
    // The current level's final point; the origin when there is no level.
    Engine::Vec3 GetFinalPoint() const;

    // Editor data.
    Engine::Transform* _flagTransform = nullptr; // the flag's root
    Engine::WorldText* _flagText = nullptr;      // its label

protected:
    void Awake() override; // adds the "flag" state-dump section
    void OnDestroy() override;

private:
    float GetFlagData() const;
    void SetFlagData(float value);
    void SetFlagPosition(const Engine::Vec3& value);
    Engine::Vec3 GetFlagPositionData() const;

    Engine::Quat _tempRotate = Engine::Identity();
    GameManager* _gameManager = nullptr;
    DataManager* _dataManager = nullptr;
    std::string _stringBuilder; // the label, rebuilt in place
    float _distance = 0.0f;     // metres
    bool _missingFlagReported = false;
};

} // namespace Zalt::Core
