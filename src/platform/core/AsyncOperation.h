#pragma once

namespace platform {

// A scene load that runs over several frames. progress goes from 0 to 0.9 while the scene is
// built and reaches 1 when it replaces the current scene (at the end of that frame).
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    // Failed loads are done with failed() true; the engine has already reported why.
    bool failed() const { return m_failed; }
    // While false, the built scene waits at progress 0.9 instead of replacing the current one.
    bool allowSceneActivation = true;

private:
    friend class Engine;
    float m_progress = 0;
    bool m_done = false;
    bool m_failed = false;
};

}  // namespace platform
