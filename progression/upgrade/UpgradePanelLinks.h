#pragma once
// What the upgrade panels ask of the level end's services when their next buttons or the chest's
// hold area are used: the win panel's real showing, the claim progress and the chest's hold.

namespace Zalt::Core {

struct MainServices;

namespace UpgradePanelLinks {

// WinPanel::ShowWinPanel(): the win panel's base opening only (not its hand-over); a chest scene
// still running is left first (ChestManager::LeaveScene()).
void ShowWinPanel(const MainServices& services);
// ClaimManager::OpenLoadingClaimOffer(): starts the claim progress.
void OpenLoadingClaimOffer(const MainServices& services);
// ChestManager::ChestTapAndHoldDown() / ChestTapAndHoldUp(): the finger pressed or released the
// chest's hold area.
void ChestTapAndHoldDown(const MainServices& services);
void ChestTapAndHoldUp(const MainServices& services);

} // namespace UpgradePanelLinks
} // namespace Zalt::Core
