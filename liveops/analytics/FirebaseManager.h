#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class FirebaseManager : public Service {
public:
    ZALT_CLASS_NAME(FirebaseManager)

    Engine::Routine Initialize() override;
    void SendFirebaseCompletedEvent(int level);
};

} // namespace Zalt::Core
