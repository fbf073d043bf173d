#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Component;
class Log;
struct Time;

// Runs the routines of every component. The engine calls Resume() at the points of the frame
// written down in Engine.h; each call resumes the routines whose wait of that kind is over.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log);
    ~RoutineScheduler();

    // Takes the routine, runs it up to its first wait and returns its handle (an empty handle
    // when it finished at once).
    RoutineHandle Start(Component& owner, Routine routine);
    // Stops one routine; a stale handle is ignored. Safe to call from inside any routine.
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t activeCount() const;

    enum class Phase { FixedStep, Time, EndOfFrame };
    void Resume(Phase phase);
    // Counts physics steps, so a NextFixedStep wait resumes after the step that follows it.
    void OnFixedStepDone() { ++m_fixedSteps; }

    // Used by the awaiters.
    void Suspended(Routine::Handle h);
    bool StartChild(Routine::Handle parent, Routine child);

private:
    struct Slot {
        uint32_t salt = 0;
        Routine::Handle handle;
        std::shared_ptr<const ObjectAnchor> owner;
        const Component* ownerComponent = nullptr;
        RoutineHandle parent;  // a routine waiting for this one to finish
        bool running = false;
        bool cancelled = false;
    };

    RoutineHandle Adopt(const Component& owner, Routine::Handle h, RoutineHandle parent);
    Slot* Find(RoutineHandle handle);
    const Slot* Find(RoutineHandle handle) const;
    bool IsDue(const Slot& slot, Phase phase) const;
    // Resumes and, when the routine finished, was stopped or lost its owner, frees its slot
    // (and resumes a parent waiting for it).
    void Run(uint32_t index);
    void Free(uint32_t index);
    bool OwnerGone(const Slot& slot) const;

    const Time& m_time;
    Log& m_log;
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_freeSlots;
    uint32_t m_nextSalt = 1;
    int64_t m_fixedSteps = 0;
};

}  // namespace platform
