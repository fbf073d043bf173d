/*
 * Turns JSON lines into a checked list of events and plays them into the Input subsystem as their
 * time or frame arrives. Load reads the file under a size cap and passes the text to Parse, whose
 * helpers throw a LineError that becomes a message with label and line number. Attach registers a
 * feeder that shares ownership of the script; at each frame start it calls Feed, which hands due
 * events to Deliver. Feed relies on the time order that Parse enforces separately for seconds and
 * for frames.
 */
#include "platform/input/ScriptedInput.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace platform {

namespace {

using nlohmann::json;

// Carries only the reason; Parse catches it and adds label and line number. It does not derive
// from std::exception, so a handler for that type would miss it.
struct LineError {
    std::string what;
};

[[noreturn]] void Fail(std::string what) {
    throw LineError{std::move(what)};
}

// The type test must come first: get<double> on a string or object throws the JSON library's own
// exception, which Parse does not catch.
bool Finite(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

bool NeedDown(const json& o) {
    const auto it = o.find("down");
    if (it == o.end())
        Fail("missing \"down\" (true or false)");
    if (!it->is_boolean())
        Fail("\"down\" must be true or false");
    return it->get<bool>();
}

// A JSON-quoted copy of `text`, so a message quoting it stays one line.
std::string Quoted(const std::string& text) {
    // The replace handler substitutes invalid UTF-8, where the default handler would make dump
    // throw.
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string NeedName(const json& v, const char* field) {
    if (!v.is_string() || v.get<std::string>().empty()) {
        Fail(std::string("\"") + field + "\" must be a non-empty text");
    }
    const std::string& name = v.get_ref<const std::string&>();
    for (const char c : name) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            Fail(std::string("\"") + field + "\" must not hold control characters");
    }
    return name;
}

// A number that fits the field it goes to: finite and within +-kMaxMagnitude.
bool Bounded(const json& v) {
    return Finite(v) && std::fabs(v.get<double>()) <= ScriptedInput::kMaxMagnitude;
}

void ReadTime(const json& o, ScriptedInputEvent& e) {
    const bool hasAt = o.contains("at"), hasFrame = o.contains("frame");
    // Equal flags mean both fields or neither, so one comparison rejects both cases.
    if (hasAt == hasFrame)
        Fail("needs exactly one of \"at\" (seconds) or \"frame\"");
    if (hasAt) {
        const json& at = o["at"];
        if (!Finite(at) || at.get<double>() < 0)
            Fail("\"at\" must be a number of seconds >= 0");
        e.at = at.get<double>();
        return;
    }
    const json& f = o["frame"];
    // The parser stores 3.0 as a float, so it is refused although it is whole. An integer beyond
    // the int64_t range either turns negative in the conversion or was stored as a float, and
    // fails as well.
    if (!f.is_number_integer() || f.get<int64_t>() < 0)
        Fail("\"frame\" must be a whole number >= 0");
    e.byFrame = true;
    e.frame = f.get<int64_t>();
}

void ReadAction(const json& o, ScriptedInputEvent& e) {
    static const char* const kActions[] = {"key", "axis", "button", "pointer", "click"};
    int count = 0;
    for (const char* a : kActions)
        count += o.contains(a) ? 1 : 0;
    if (count != 1)
        Fail("needs exactly one of \"key\", \"axis\", \"button\", \"pointer\", \"click\"");
    if (auto it = o.find("key"); it != o.end()) {
        // The range is tested on 64 bits before narrowing, so 4294967297 is refused instead of
        // wrapping to key 1.
        if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > 1023) {
            Fail("\"key\" must be a key code 1..1023");
        }
        e.kind = ScriptedInputEvent::Kind::Key;
        e.key = it->get<int>();
        e.down = NeedDown(o);
    } else if (auto ax = o.find("axis"); ax != o.end()) {
        e.kind = ScriptedInputEvent::Kind::Axis;
        e.name = NeedName(*ax, "axis");
        const auto v = o.find("value");
        if (v == o.end() || !Finite(*v))
            Fail("\"axis\" needs a \"value\" number");
        if (!Bounded(*v))
            Fail("\"value\" must be within -1e6..1e6");
        e.value = v->get<float>();
    } else if (auto b = o.find("button"); b != o.end()) {
        e.kind = ScriptedInputEvent::Kind::Button;
        e.name = NeedName(*b, "button");
        e.down = NeedDown(o);
    } else if (auto p = o.find("pointer"); p != o.end()) {
        if (!p->is_array() || p->size() != 2 || !Finite((*p)[0]) || !Finite((*p)[1])) {
            Fail("\"pointer\" must be [x, y] in pixels");
        }
        if (!Bounded((*p)[0]) || !Bounded((*p)[1]))
            Fail("\"pointer\" coordinates must be within -1e6..1e6 pixels");
        e.kind = ScriptedInputEvent::Kind::Pointer;
        e.position = Vector2{(*p)[0].get<float>(), (*p)[1].get<float>()};
        // Presence and value are kept apart: without "down" the event is a move, while a "down"
        // that is not a boolean is still an error.
        e.hasDown = o.contains("down");
        if (e.hasDown)
            e.down = NeedDown(o);
    } else {
        // Only "click" can be left, because exactly one action was counted above. That also
        // guarantees the key exists, which operator[] on a const object requires.
        e.kind = ScriptedInputEvent::Kind::Click;
        e.name = NeedName(o["click"], "click");
    }
}

// Reports a misspelled field instead of ignoring it. The check is against one list for all
// actions, so a known field that the chosen action does not read, such as "value" beside "key",
// passes.
void CheckFields(const json& o) {
    static const char* const kKnown[] = {"at",      "frame", "key",  "axis", "button",
                                         "pointer", "click", "down", "value"};
    for (const auto& [key, value] : o.items()) {
        bool known = false;
        for (const char* k : kKnown)
            known = known || key == k;
        if (!known)
            Fail("unknown field " + Quoted(key));
    }
}

ScriptedInputEvent ParseLine(std::string_view line) {
    // The false argument turns exceptions off, so bad syntax yields a discarded value to test for.
    json o = json::parse(line, nullptr, false);
    if (o.is_discarded())
        Fail("not valid JSON");
    if (!o.is_object())
        Fail("expected a JSON object {...}");
    // Runs before the other readers so that a typo such as "fram" is named as an unknown field,
    // not reported as a missing time.
    CheckFields(o);
    ScriptedInputEvent e;
    ReadTime(o, e);
    ReadAction(o, e);
    return e;
}

// Reads the whole file, at most kMaxFileBytes of it; a pipe or a device (which has no size
// to check first, /dev/zero never ends) is read in pieces up to that limit.
bool ReadBounded(const std::filesystem::path& path, std::string& text, std::string& error) {
    const std::string name = path.string();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) {
        error = name + ": cannot open the scripted input file: " + ec.message();
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        error = name + ": is a directory, not a scripted input file";
        return false;
    }
    const std::string tooLarge = name + ": larger than " +
                                 std::to_string(ScriptedInput::kMaxFileBytes / (1024 * 1024)) +
                                 " MiB (the limit of a scripted input file)";
    // Refuses an oversized regular file before any of it is read. The test inside the read loop is
    // still needed for pipes, devices and files that grow meanwhile.
    if (std::filesystem::is_regular_file(status) &&
        std::filesystem::file_size(path, ec) > ScriptedInput::kMaxFileBytes) {
        error = tooLarge;
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = name + ": cannot open the scripted input file: " + std::strerror(errno);
        return false;
    }
    char buffer[64 * 1024];
    // A short final read puts the stream in a failed state, yet its bytes count, hence the gcount
    // test. A file of 100000 bytes gives 65536, then 34464, then 0, which ends the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(file.gcount()));
        if (text.size() > ScriptedInput::kMaxFileBytes) {
            error = tooLarge;
            return false;
        }
    }
    // Reaching the end sets only the eof and fail bits, so bad() singles out a real read error.
    if (file.bad()) {
        error = name + ": cannot read the scripted input file";
        return false;
    }
    return true;
}

}  // namespace

// Collects into a local list and moves it to `out` only after the last line passes, so a failure
// never leaves a partial script behind.
bool ScriptedInput::Parse(std::string_view text, std::string_view label,
                          std::vector<ScriptedInputEvent>& out, std::string& error) {
    out.clear();
    std::vector<ScriptedInputEvent> events;
    double lastAt = 0;
    int64_t lastFrame = 0;
    int lineNo = 0;
    size_t pos = 0;
    // The last line has end == text.size(), which puts pos one past the size and stops the loop. A
    // text ending in a newline gives one extra empty line, which is skipped.
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Measured before trimming, so trailing blanks and comment lines count towards the limit,
        // but one '\r' of a CRLF ending does not.
        if (line.size() - (line.ends_with('\r') ? 1 : 0) > kMaxLineBytes) {
            error = std::string(label) + ":" + std::to_string(lineNo) + ": longer than " +
                    std::to_string(kMaxLineBytes) + " bytes (the limit of a line)";
            return false;
        }
        while (!line.empty() &&
               (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        try {
            ScriptedInputEvent e = ParseLine(line);
            e.line = lineNo;
            // Each kind of time is compared only with its own predecessor: at 1, frame 5, at 2 is
            // accepted, while at 1, frame 5, at 0.5 fails. Equal times are allowed and keep file
            // order.
            if (!e.byFrame && e.at < lastAt)
                Fail("\"at\" goes back in time (after " + std::to_string(lastAt) + ")");
            if (e.byFrame && e.frame < lastFrame)
                Fail("\"frame\" goes back (after frame " + std::to_string(lastFrame) + ")");
            if (e.byFrame) {
                lastFrame = e.frame;
            } else {
                lastAt = e.at;
            }
            events.push_back(std::move(e));
        } catch (const LineError& le) {
            error = std::string(label) + ":" + std::to_string(lineNo) + ": " + le.what;
            return false;
        }
    }
    out = std::move(events);
    return true;
}

std::unique_ptr<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& path,
                                                   std::string& error) {
    std::string text;
    if (!ReadBounded(path, text, error))
        return nullptr;
    std::vector<ScriptedInputEvent> events;
    if (!Parse(text, path.string(), events, error))
        return nullptr;
    return std::make_unique<ScriptedInput>(std::move(events), path.string());
}

// m_done takes its size from m_events, which works because m_events is declared first and so is
// initialised first. Order is not checked here, so events passed in directly must already be in
// order for each kind of time.
ScriptedInput::ScriptedInput(std::vector<ScriptedInputEvent> events, std::string label)
    : m_events(std::move(events)), m_done(m_events.size(), false), m_label(std::move(label)) {
    for (const ScriptedInputEvent& e : m_events)
        (e.byFrame ? m_hasFrame : m_hasAt) = true;
}

bool ScriptedInput::Attach(Engine& engine, std::unique_ptr<ScriptedInput> script) {
    Input* input = engine.GetSubsystem<Input>();
    if (input == nullptr)
        return false;
    // std::function needs a copyable callable, so the lambda cannot capture the unique_ptr and
    // shares ownership instead. On the early return above, the script is destroyed with the
    // parameter.
    std::shared_ptr<ScriptedInput> shared(std::move(script));
    Engine* e = &engine;
    input->AddFeeder([shared, e](Input& in) { shared->Feed(*e, in); });
    return true;
}

bool ScriptedInput::Due(const ScriptedInputEvent& e, const Engine& engine) const {
    // Both tests accept moments already past, so an event that falls between two frames goes out
    // on the later one instead of being missed.
    if (e.byFrame)
        return e.frame <= engine.time().frameCount;
    // Half a microsecond tick of slack so "at": 0.5 lands on the frame whose clock reads 0.5.
    return e.at <= engine.time().unscaledTime + 5e-7;
}

void ScriptedInput::Feed(Engine& engine, Input& input) {
    // Each kind of time ("at", "frame") is in order in the file, so the scan can stop once it
    // has met one event of each kind that is not due yet.
    bool atWaiting = !m_hasAt, frameWaiting = !m_hasFrame;
    // With events at 1, at 5, frame 3, at second 1 and frame 3, the first is delivered, the second
    // marks "at" as waiting and the third is still delivered. m_next then stops at the second
    // event, and m_done keeps the third from being sent again.
    for (size_t i = m_next; i < m_events.size() && !(atWaiting && frameWaiting); ++i) {
        if (m_done[i])
            continue;
        if (!Due(m_events[i], engine)) {
            (m_events[i].byFrame ? frameWaiting : atWaiting) = true;
            continue;
        }
        m_done[i] = true;
        Deliver(m_events[i], engine, input);
    }
    // Advances over the delivered prefix only, so finished() turns true once no event is left,
    // even when some went out of file order.
    while (m_next < m_events.size() && m_done[m_next])
        ++m_next;
}

void ScriptedInput::Deliver(const ScriptedInputEvent& e, Engine& engine, Input& input) {
    using K = ScriptedInputEvent::Kind;
    switch (e.kind) {
        case K::Key:
            input.QueueKey(e.key, e.down);
            break;
        case K::Axis:
            input.SetVirtualAxis(e.name, e.value);
            break;
        case K::Button:
            input.QueueButton(e.name, e.down);
            break;
        case K::Pointer:
            if (e.hasDown) {
                input.QueueMouseButton(0, e.down, e.position);
            } else {
                // A move passes a zero delta, so the script supplies a position but no motion
                // amount.
                input.QueueMouseMotion(e.position, {});
            }
            break;
        case K::Click: {
            EventSystem* events = engine.GetSubsystem<EventSystem>();
            std::string error =
                events == nullptr ? "no EventSystem to click \"" + e.name + "\"" : "";
            if (events != nullptr && events->Click(e.name, error))
                break;
            // Reached both when there is no EventSystem and when Click returns false, in which
            // case the text is what Click put in `error`.
            engine.log().Error(m_label + ":" + std::to_string(e.line) + ": " + error);
            if (quitOnError)
                engine.Quit(1);
            break;
        }
    }
}

}  // namespace platform
