#pragma once
// What the upgrade panels ask of the level end's services when their next buttons or the chest's
// hold area are used: the win panel's real showing, the claim progress and the chest's hold.

namespace Zalt::Core {

class ServiceManager;

namespace UpgradePanelLinks {

// WinPanel::ShowWinPanel(): the win panel's base opening only (not its hand-over); a chest scene
// still running is left first (ChestManager::LeaveScene()).
void ShowWinPanel(ServiceManager& services);
// ClaimManager::OpenLoadingClaimOffer(): starts the claim progress.
void OpenLoadingClaimOffer(ServiceManager& services);
// ChestManager::ChestTapAndHoldDown() / ChestTapAndHoldUp(): the finger pressed or released the
// chest's hold area.
void ChestTapAndHoldDown(ServiceManager& services);
void ChestTapAndHoldUp(ServiceManager& services);

} // namespace UpgradePanelLinks
} // namespace Zalt::Core
