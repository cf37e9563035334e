// The game library is filled by the game's subsystems; this keeps it non-empty until then.
namespace Zalt {}
