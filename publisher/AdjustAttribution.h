#pragma once
#include <string>
#include <string_view>

// The attribution service (Adjust), as a local stand-in: tracking an event by its token, with a
// callback identifier. Each tracked event is a line of the analytics log (AnalyticsLog,
// service "Adjust", name = the event token, parameter "callbackId").
namespace AdjustSdk {

class AdjustEvent {
public:
    explicit AdjustEvent(std::string_view eventToken) : mEventToken(eventToken) {}
    void setCallbackId(std::string_view callbackId) { mCallbackId = callbackId; }

    const std::string& EventToken() const { return mEventToken; }
    const std::string& CallbackId() const { return mCallbackId; }

private:
    std::string mEventToken;
    std::string mCallbackId;
};

class Adjust {
public:
    static void trackEvent(const AdjustEvent& adjustEvent);
};

} // namespace AdjustSdk
