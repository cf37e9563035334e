#pragma once
#include <nlohmann/json.hpp>

namespace Zalt::Core {

class OfferDataSetManager;
class OfferManager;

// The "offers" section of the state dump: the claim offer index, the entry shown per moment,
// the open offer panels and the last grant.
nlohmann::json OfferStateDump(const OfferManager& offers, const OfferDataSetManager* dataSets);

} // namespace Zalt::Core
