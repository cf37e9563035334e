#include "engine/platform/PreferencesWriter.h"

#include <condition_variable>
#include <utility>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

class SynchronousWriter final : public PreferencesWriter {
public:
    SynchronousWriter(std::filesystem::path file, WriteFileFunction write) : mFile(std::move(file)), mWrite(write) {}

    void Write(std::string& text) override {
        mFailure = mWrite(mFile, text);
        mFailed = !mFailure.empty();
    }
    void Flush() override {}
    bool Pending() const override { return false; }
    std::string TakeFailure() override { return std::exchange(mFailure, {}); }
    bool LastWriteFailed() const override { return mFailed; }

private:
    std::filesystem::path mFile;
    WriteFileFunction mWrite;
    std::string mFailure;
    bool mFailed = false;
};

// One thread that sleeps until a text is handed over. Three buffers take turns: the caller's,
// the waiting one and the one being written; handing over swaps the caller's with the waiting
// one, and the thread swaps the waiting one with its own, so the latest text always wins.
class ThreadedWriter final : public PreferencesWriter {
public:
    ThreadedWriter(std::filesystem::path file, WriteFileFunction write)
        : mFile(std::move(file)), mWrite(write), mThread([this] { Run(); }) {}

    ~ThreadedWriter() override {
        {
            std::lock_guard lock(mMutex);
            mStopping = true;
        }
        mWake.notify_one();
        mThread.join(); // the waiting text is written first
    }

    void Write(std::string& text) override {
        {
            std::lock_guard lock(mMutex);
            mWaiting.swap(text);
            mHasWaiting = true;
        }
        mWake.notify_one();
    }

    void Flush() override {
        std::unique_lock lock(mMutex);
        mIdle.wait(lock, [this] { return !mHasWaiting && !mWriting; });
    }

    bool Pending() const override {
        std::lock_guard lock(mMutex);
        return mHasWaiting || mWriting;
    }

    std::string TakeFailure() override {
        std::lock_guard lock(mMutex);
        return std::exchange(mFailure, {});
    }

    bool LastWriteFailed() const override {
        std::lock_guard lock(mMutex);
        return mFailed;
    }

private:
    void Run() {
        std::unique_lock lock(mMutex);
        for (;;) {
            mWake.wait(lock, [this] { return mHasWaiting || mStopping; });
            if (!mHasWaiting) return; // stopping, nothing left
            mWriting = true;
            mHasWaiting = false;
            mCurrent.swap(mWaiting);
            // mWaiting goes back to the caller at its next save: grow it here, not on the main
            // thread in the middle of play (a buffer that started empty comes round late when the
            // disk lags behind the saves).
            if (mWaiting.capacity() < mCurrent.size() + cRoomToGrow) mWaiting.reserve(mCurrent.size() + cRoomToGrow);
            lock.unlock();
            std::string failure = mWrite(mFile, mCurrent);
            lock.lock();
            mWriting = false;
            mFailed = !failure.empty();
            mFailure = std::move(failure); // a write that succeeds forgets the one before
            if (!mHasWaiting) mIdle.notify_all();
        }
    }

    const std::filesystem::path mFile;
    const WriteFileFunction mWrite;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::string mWaiting; // guarded by mMutex
    std::string mCurrent; // the writer thread's own
    std::string mFailure;
    bool mHasWaiting = false;
    bool mWriting = false;
    bool mFailed = false;
    bool mStopping = false;
    std::thread mThread; // last: starts once everything above exists
};

} // namespace

std::unique_ptr<PreferencesWriter> MakeThreadedPreferencesWriter(std::filesystem::path file, WriteFileFunction write) {
    return std::make_unique<ThreadedWriter>(std::move(file), write);
}

std::unique_ptr<PreferencesWriter> MakeSynchronousPreferencesWriter(std::filesystem::path file,
                                                                    WriteFileFunction write) {
    return std::make_unique<SynchronousWriter>(std::move(file), write);
}

std::unique_ptr<PreferencesWriter> MakePreferencesWriter(std::filesystem::path file, WriteFileFunction write) {
#if defined(__EMSCRIPTEN__) || defined(ENGINE_SYNC_SAVES)
    return MakeSynchronousPreferencesWriter(std::move(file), write);
#else
    return MakeThreadedPreferencesWriter(std::move(file), write);
#endif
}

} // namespace Engine
