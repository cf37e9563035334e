#pragma once
// What the upgrade panels ask of services that are not built yet: the win panel's real showing,
// the claim offer's progress and the chest's hold. Each stands for one operation of its owner
// and becomes a plain call to it once that operation exists.

namespace Zalt::Core {

class ServiceManager;

namespace UpgradePanelLinks {

// WinPanel::ShowWinPanel(): the win panel's base opening only (not its hand-over).
void ShowWinPanel(ServiceManager& services);
// ClaimManager::OpenLoadingClaimOffer(): starts the claim progress. Nothing yet.
void OpenLoadingClaimOffer(ServiceManager& services);
// ChestManager::ChestTapAndHoldDown() / ChestTapAndHoldUp(): the finger pressed or released the
// chest's hold area. Nothing yet.
void ChestTapAndHoldDown(ServiceManager& services);
void ChestTapAndHoldUp(ServiceManager& services);

} // namespace UpgradePanelLinks
} // namespace Zalt::Core
