/*
 * Steps coroutines through the frame from a table of reusable slots. Start adopts a routine into a
 * slot and runs it at once; each suspension then leaves a wait in the promise, which later Resume
 * passes test until it is due. Run and Free call each other: Run frees a routine that has ended,
 * and Free may run or stop the parent that waited for it, so a chain of nested routines can unwind
 * within one call. Because running a routine can grow the slot vector, references into it must not
 * be kept across Run.
 */
#include "platform/core/RoutineScheduler.h"

#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

namespace detail {

void SuspendWithWait::await_suspend(Routine::Handle h) noexcept {
    // The wait goes into the promise first, because Suspended stamps the promise's copy.
    h.promise().wait = std::move(wait);
    h.promise().scheduler->Suspended(h);
}

bool AwaitChild::await_suspend(Routine::Handle h) {
    RoutineScheduler* scheduler = h.promise().scheduler;
    // A false return resumes the parent at once: the child finished without waiting.
    return scheduler->StartChild(h, std::move(child));
}

}  // namespace detail

RoutineScheduler::RoutineScheduler(const Time& time, Log& log) : m_time(time), m_log(log) {}

// Destroys the frames directly rather than through Free, so teardown resumes no parent and touches
// no owner's count.
RoutineScheduler::~RoutineScheduler() {
    for (Slot& slot : m_slots) {
        if (slot.handle)
            slot.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    RoutineHandle handle = Adopt(owner, h, {});
    Run(handle.index);
    // The first run may already have freed the slot, and another routine may have taken it since;
    // the salt tells the two apart.
    return IsRunning(handle) ? handle : RoutineHandle{};
}

RoutineHandle RoutineScheduler::Adopt(const Component& owner, Routine::Handle h,
                                      RoutineHandle parent) {
    uint32_t index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    // A new salt for each adoption makes old handles stale: if slot 3 was freed under salt 7 and
    // is reused under 12, Find({3, 7}) returns null.
    slot.salt = m_nextSalt++;
    slot.handle = h;
    slot.owner = owner.anchor();
    slot.ownerComponent = &owner;
    // Balanced by the decrement in Free. StopAllOwnedBy skips its scan when this count is 0.
    ++owner.m_ownedRoutines;
    slot.parent = parent;
    slot.running = false;
    slot.cancelled = false;
    // Both are needed before the first resume: awaiters reach the scheduler through the promise,
    // and StartChild finds the parent's slot through self.
    h.promise().scheduler = this;
    h.promise().self = RoutineHandle{index, slot.salt};
    return h.promise().self;
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) {
    if (!handle || handle.index >= m_slots.size())
        return nullptr;
    Slot& slot = m_slots[handle.index];
    return slot.salt == handle.salt && slot.handle ? &slot : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Find(handle);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Slot* slot = Find(handle);
    // A routine that was stopped while on the stack keeps its slot until it suspends, but already
    // counts as not running.
    return slot != nullptr && !slot->cancelled;
}

size_t RoutineScheduler::activeCount() const {
    return m_slots.size() - m_freeSlots.size();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Slot* slot = Find(handle);
    if (slot == nullptr)
        return;
    slot->cancelled = true;
    // A routine cannot be destroyed while its code is on the stack; it is freed when it
    // suspends.
    if (!slot->running)
        Free(handle.index);
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
    // Most components own no routine: they cost nothing here, so destroying many stays linear.
    if (owner.m_ownedRoutines == 0)
        return;
    // Stopping a child can also stop its waiting parent, so a later slot may already be empty when
    // the loop gets there.
    for (uint32_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].handle && m_slots[i].ownerComponent == &owner)
            Stop({i, m_slots[i].salt});
    }
}

// Turns a relative delay into an absolute due tick. WaitForSeconds{1.5} arrives as 1,500,000;
// begun at game tick 2,000,000, it is due at 3,500,000.
void RoutineScheduler::Suspended(Routine::Handle h) {
    RoutineWait& wait = h.promise().wait;
    wait.issuedFrame = m_time.frameCount;
    wait.issuedFixedStep = m_fixedSteps;
    if (wait.kind == WaitKind::Seconds)
        wait.dueTicks += m_time.timeTicks;
    if (wait.kind == WaitKind::RealSeconds)
        wait.dueTicks += m_time.unscaledTicks;
}

bool RoutineScheduler::StartChild(Routine::Handle parent, Routine child) {
    Slot* parentSlot = Find(parent.promise().self);
    Routine::Handle h = child.Release();
    if (parentSlot == nullptr || !h) {
        if (h)
            h.destroy();
        return false;
    }
    // The child gets the parent's component as owner, so StopAllOwnedBy reaches both. Adopt may
    // grow the slot vector, so parentSlot must not be used after this call.
    RoutineHandle childHandle = Adopt(*parentSlot->ownerComponent, h, parent.promise().self);
    parent.promise().wait = RoutineWait{WaitKind::Child};
    parent.promise().wait.child = childHandle;
    Run(childHandle.index);
    // If the child is done, it has already let go of the parent: carry on without suspending.
    return IsRunning(childHandle);
}

// The routine ends with whichever goes first, its owner or its bound object. Without a bound
// object only the owner counts.
bool RoutineScheduler::OwnerGone(const Slot& slot) const {
    if (!slot.owner || slot.owner->object == nullptr)
        return true;
    const auto& bound = slot.handle.promise().bound;
    return bound && bound->object == nullptr;
}

bool RoutineScheduler::IsDue(const Slot& slot, Phase phase) const {
    const RoutineWait& wait = slot.handle.promise().wait;
    switch (wait.kind) {
        case WaitKind::Seconds:
            // The frame test stops a wait from ending in the frame it began: a zero-second wait
            // begun in frame 10 resumes in frame 11 at the earliest, so a loop around it cannot
            // spin.
            return phase == Phase::Time && m_time.frameCount > wait.issuedFrame &&
                   m_time.timeTicks >= wait.dueTicks;
        case WaitKind::RealSeconds:
            return phase == Phase::Time && m_time.frameCount > wait.issuedFrame &&
                   m_time.unscaledTicks >= wait.dueTicks;
        case WaitKind::NextFrame:
            return phase == Phase::Time && m_time.frameCount > wait.issuedFrame;
        case WaitKind::Until:
            // The predicate comes last, so it is not called in other phases or in the frame that
            // issued the wait.
            return phase == Phase::Time && m_time.frameCount > wait.issuedFrame && wait.predicate &&
                   wait.predicate();
        case WaitKind::EndOfFrame:
            // With no frame test, a wait begun during Update ends in that same frame.
            return phase == Phase::EndOfFrame;
        case WaitKind::FixedStep:
            return phase == Phase::FixedStep && m_fixedSteps > wait.issuedFixedStep;
        // Free ends a child wait when the child does; polling never does.
        case WaitKind::Child:
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume(Phase phase) {
    // Routines started during this pass have already run to their first wait.
    const uint32_t count = static_cast<uint32_t>(m_slots.size());
    for (uint32_t i = 0; i < count; ++i) {
        Slot& slot = m_slots[i];
        if (!slot.handle || slot.running)
            continue;
        // Must come before IsDue, which may call a predicate that captured a pointer to the
        // destroyed object.
        if (OwnerGone(slot)) {
            Free(i);
            continue;
        }
        if (IsDue(slot, phase))
            Run(i);
    }
}

void RoutineScheduler::Run(uint32_t index) {
    Routine::Handle h = m_slots[index].handle;
    if (OwnerGone(m_slots[index])) {
        Free(index);
        return;
    }
    h.promise().wait = RoutineWait{};
    // While this is set, Stop only marks the slot instead of destroying a frame that is still
    // executing.
    m_slots[index].running = true;
    h.resume();
    // The slot vector may have grown while the routine ran.
    Slot& slot = m_slots[index];
    slot.running = false;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            m_log.Error(std::string("routine stopped by an exception: ") + e.what());
        } catch (...) {
            m_log.Error("routine stopped by an unknown exception");
        }
        // Marks the end as abnormal, so that Free stops a suspended parent instead of resuming it.
        slot.cancelled = true;
    }
    if (h.done() || slot.cancelled)
        Free(index);
}

void RoutineScheduler::Free(uint32_t index) {
    Slot& slot = m_slots[index];
    // These values are copied out before the frame is destroyed and the slot is cleared.
    const bool finishedNormally = !slot.cancelled && slot.handle && slot.handle.done();
    const RoutineHandle parent = slot.parent;
    const RoutineHandle self{index, slot.salt};
    // ownerComponent is a raw pointer, so it is followed only while the anchor shows that the
    // owner still exists.
    if (slot.owner && slot.owner->object != nullptr)
        --slot.ownerComponent->m_ownedRoutines;
    if (slot.handle)
        slot.handle.destroy();
    slot = Slot{};
    m_freeSlots.push_back(index);

    // A parent waiting for this child goes on when the child finished; a stopped child stops
    // its parent too, as the parent's wait can no longer end.
    Slot* parentSlot = Find(parent);
    if (parentSlot == nullptr)
        return;
    const RoutineWait& wait = parentSlot->handle.promise().wait;
    const bool waitingForMe = wait.kind == WaitKind::Child && wait.child.index == self.index &&
                              wait.child.salt == self.salt;
    // A running parent is still on the stack, so it must be neither resumed nor destroyed from
    // here.
    if (!waitingForMe || parentSlot->running)
        return;
    if (finishedNormally) {
        Run(parent.index);
    } else {
        Stop(parent);
    }
}

}  // namespace platform
