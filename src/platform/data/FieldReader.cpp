/*
 * Builds the error text and holds the work that must wait until all objects exist: Defer and Then
 * queue it, and RunDeferred empties both queues.
 */
#include "platform/data/FieldReader.h"

#include "platform/data/DataError.h"

namespace platform {

void FieldReader::Fail(std::string_view message) const {
    FailAt(m_path, message);
}

void FieldReader::FailAt(const std::string& path, std::string_view message) const {
    throw DataError(m_file + ": " + (path.empty() ? std::string("/") : path) + ": " +
                    std::string(message));
}

void FieldReader::Defer(std::function<void(const ObjectResolver&, FieldReader&)> work) {
    m_deferred.emplace_back(m_path, std::move(work));
}

void FieldReader::Then(std::function<void()> work) {
    m_then.push_back(std::move(work));
}

void FieldReader::RunDeferred(const ObjectResolver& resolver) {
    // Deferred work may queue more (a list of references); run until none is left.
    for (size_t i = 0; i < m_deferred.size(); ++i) {
        // The entry is moved out first because work may call Defer, which can reallocate
        // m_deferred and would leave a reference into it dangling.
        auto [path, work] = std::move(m_deferred[i]);
        m_path = path;
        work(resolver, *this);
    }
    m_deferred.clear();
    for (auto& work : m_then)
        work();
    m_then.clear();
}

}  // namespace platform
