/*
 * Turns the run's gems and the multiplier under the needle into the two whole amounts on offer,
 * and rewrites their texts each time a new multiplier arrives.
 */
#include "progression/win/ClaimButtonEvent.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/core/NumberCast.h"
#include "engine/ui/Text.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"

#include <string>

namespace Zalt::Core {

float ClaimButtonEvent::RunGems() const {
    const InGame::LevelServices* level = Services(*this).Game.Services();
    const InGame::Character* character = level ? level->Character.GetCharacter() : nullptr;
    return character ? character->GetGem() : 0.0f;
}

void ClaimButtonEvent::SetMoneyMultiplier(float f) {
    _moneyMultiplierValue = f;
    const float gems = RunGems();
    // The gems keep their fraction until after the multiplication: 7.5 gems at multiplier 3 offer
    // 22, not 21, while EarnMoney is 7.
    OfferMoney = Engine::TruncToInt(static_cast<double>(gems) * f);
    EarnMoney = Engine::TruncToInt(gems);
    // Short numbers: the texts stay within the string's own buffer, so a swinging needle allocates nothing.
    if (EarnedMoney) EarnedMoney->text = std::to_string(EarnMoney);
    if (OfferedMoney) OfferedMoney->text = std::to_string(OfferMoney);
}

} // namespace Zalt::Core
