#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// The analytics service (Firebase Analytics), as a local stand-in: the dependency check, the
// collection switch and named events with typed parameters. Events go to the analytics log
// (AnalyticsLog, service "Firebase").
namespace Firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);

// The answer of the dependency check, delivered later on the main thread.
class DependencyTask {
public:
    using Continuation = std::function<void(DependencyStatus)>;
    // Runs `continuation` with the check's status on the main thread, in a later frame (never
    // inside this call): Available when the analytics log can be written, else UnavailableOther.
    void ContinueWithOnMainThread(Continuation continuation) const;

private:
    friend class FirebaseApp;
    explicit DependencyTask(int64_t frame) : mStartedInFrame(frame) {}
    int64_t mStartedInFrame;
};

class FirebaseApp {
public:
    // Starts the asynchronous check; `frame` is the frame the caller runs in (for the stand-in
    // to answer in a later one).
    static DependencyTask CheckAndFixDependenciesAsync(int64_t frame);
    // The app the game uses once its dependencies are available.
    static FirebaseApp& DefaultInstance();

    const std::string& Name() const { return mName; }

private:
    std::string mName = "[DEFAULT]";
};

// One event parameter: a string, a 64-bit integer or a double. The name and a string value are
// views, for the call that logs the event (LogEvent copies nothing it does not write).
struct Parameter {
    Parameter(std::string_view name, std::string_view value) : name(name), value(value) {}
    Parameter(std::string_view name, const char* value) : name(name), value(std::string_view(value)) {}
    Parameter(std::string_view name, int64_t value) : name(name), value(value) {}
    Parameter(std::string_view name, int value) : name(name), value(static_cast<int64_t>(value)) {}
    Parameter(std::string_view name, double value) : name(name), value(value) {}

    std::string_view name;
    std::variant<std::string_view, int64_t, double> value;
};

class FirebaseAnalytics {
public:
    // The service's predefined names.
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterCharacter = "character";

    // Collection is on until switched off; events logged while it is off are dropped.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsAnalyticsCollectionEnabled();
    // At most cMaxParameters parameters an event (the service's own limit); more are dropped
    // with an error. Logging allocates nothing once the analytics log's buffers have grown.
    static constexpr size_t cMaxParameters = 25;
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::initializer_list<Parameter> parameters);

    // Collection back on, as at a fresh start of the app (a new scene's PelinorSdk calls it).
    static void ResetLocalState();
};

} // namespace Firebase
