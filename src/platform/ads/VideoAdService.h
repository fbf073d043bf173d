#pragma once

#include <functional>
#include <string>

namespace platform {

// How a show of the video-ad service ended.
enum class ShowResult {
    Finished,  // watched to the end
    Skipped,   // closed before the end
    Failed,    // could not be shown
};

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;  // called once, on the game thread
};

// The second ad service: full-screen videos by placement name, with readiness and a result.
// The desktop build has a local one (LocalVideoAdService); a phone build an SDK adapter.
class VideoAdService {
public:
    // The placement Show() and IsReady() without a name use.
    static constexpr const char* kDefaultPlacement = "video";

    virtual ~VideoAdService() = default;

    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool IsReady() const { return IsReady(kDefaultPlacement); }
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show() { Show(kDefaultPlacement, {}); }
    // Shows the placement if it is ready; if it is not, the result is Failed at once.
    virtual void Show(const std::string& placement, ShowOptions options) = 0;
    // Once a frame, in unscaled seconds: the service delivers its callbacks here.
    virtual void Update(float /*unscaledDt*/) {}
};

}  // namespace platform
