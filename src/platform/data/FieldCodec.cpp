/*
 * Turns JSON values into colors, curves and event bindings, and words the errors when a value does
 * not fit. Each Read checks the shape first and reports through the reader's Fail, which must not
 * return, as the code after it relies on the check. List readers extend the reader's path per item
 * and put it back at the end. Event bindings to a type are resolved at once, while those to an
 * object id are deferred until the file's objects can be looked up.
 */
#include "platform/data/FieldCodec.h"

#include <cstdio>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::string:
            // dump adds quotes and escapes, so the value Rifle reads as: the text "Rifle". Lists
            // and objects are only named, which keeps messages short.
            return "the text " + value.dump();
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "the number " + value.dump();
        default:
            return "an unsupported value";
    }
}

namespace detail {

// `out` must have room for `n` floats. Items the list leaves out keep what the caller put there,
// which is how callers supply defaults.
void ReadNumbers(const nlohmann::json& v, float* out, size_t minimum, size_t n, FieldReader& r,
                 const std::string& kind) {
    if (!v.is_array() || v.size() < minimum || v.size() > n)
        r.Fail("expected " + kind + ", got " + DescribeJson(v));
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number())
            r.Fail("expected " + kind + ", item " + std::to_string(i) + " is " +
                   DescribeJson(v[i]));
        out[i] = v[i].get<float>();
    }
}

// `v` must already be known to be a text. The result is never null, since an unknown id fails the
// read.
GameObject* ResolveObject(const nlohmann::json& v, const ObjectResolver& resolver, FieldReader& r) {
    const std::string id = v.get<std::string>();
    GameObject* object = resolver.Resolve(id);
    if (object == nullptr)
        r.Fail("no object with the id \"" + id + "\" in this file");
    return object;
}

// Only words the message; the caller reports it. A type that was never registered has no name in
// data, so a general phrase stands in.
std::string ComponentMissing(const GameObject& object, const std::type_info& want,
                             const FieldReader& r) {
    const TypeInfo* info = r.types().Find(std::type_index(want));
    const std::string name = info ? info->name : std::string("the component this field needs");
    return "object \"" + object.name() + "\" has no " + name;
}

}  // namespace detail

void FieldCodec<Color>::Read(const nlohmann::json& v, Color& out, FieldReader& r) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Alpha starts at 255, so the six-digit form gives an opaque color.
        unsigned rgba[4] = {0, 0, 0, 255};
        // Checking length and digits here means stoul below gets two hex digits each time and
        // cannot throw.
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok)
            r.Fail("expected " + Kind() + ", got " + v.dump());
        // Each step reads two digits after the "#". "#FF8000" has size 7, so i runs from 0 to 2
        // and gives 255, 128, 0, with alpha left at 255; with size 9, i = 3 reads alpha too.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i)
            rgba[i] = std::stoul(s.substr(1 + i * 2, 2), nullptr, 16);
        out = Color{rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
        return;
    }
    // In the list form the numbers are taken as they are, not divided by 255, and a missing fourth
    // item means alpha 1.
    float f[4] = {0, 0, 0, 1};
    detail::ReadNumbers(v, f, 3, 4, r, Kind());
    out = Color{f[0], f[1], f[2], f[3]};
}

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& v, AnimationCurve& out,
                                      FieldReader& r) {
    if (!v.is_array())
        r.Fail("expected " + Kind() + ", got " + DescribeJson(v));
    // Built aside and moved into `out` at the end, so a bad key leaves the old curve as it was.
    AnimationCurve curve;
    const std::string base = r.path();
    for (size_t i = 0; i < v.size(); ++i) {
        r.SetPath(base + "/" + std::to_string(i));
        // Tangents that the key leaves out stay 0: [0.5, 2] is time 0.5, value 2 and flat on both
        // sides.
        float f[4] = {0, 0, 0, 0};
        detail::ReadNumbers(v[i], f, 2, 4, r, "a key [time, value, inTangent, outTangent]");
        Keyframe key;
        key.time = f[0];
        key.value = f[1];
        key.inTangent = f[2];
        key.outTangent = f[3];
        // Equal times are refused as well: in [[0, 0], [1, 1], [1, 2]] the key at index 2 fails.
        if (!curve.keys.empty() && key.time <= curve.keys.back().time)
            r.Fail("keys must be in increasing time");
        curve.keys.push_back(key);
    }
    r.SetPath(base);
    out = std::move(curve);
}

namespace {

MethodArg ReadArg(const nlohmann::json& v, FieldReader& r) {
    if (v.is_boolean())
        return v.get<bool>();
    // Tested before is_number, which is also true for integers: 2 becomes an int32_t, while 2.0
    // goes on to become a float.
    if (v.is_number_integer())
        return static_cast<int32_t>(v.get<int64_t>());
    if (v.is_number())
        return v.get<float>();
    if (v.is_string())
        return v.get<std::string>();
    r.Fail("an argument is a number, a text or true/false, got " + DescribeJson(v));
}

// A binding to the game object itself rather than to one of its components.
bool BindObjectMethod(Event& event, GameObject& object, const std::string& method,
                      const MethodArg& arg) {
    // False tells the caller that nothing was bound, so that it can report the missing operation.
    if (method != "SetActive")
        return false;
    const bool* value = std::get_if<bool>(&arg);
    // When `arg` holds no bool, the binding activates the object.
    const bool active = value ? *value : true;
    event.AddBinding(Event::Binding{
        Ref<Object>(&object), object.name() + ".SetActive",
        [active](Object& target) { static_cast<GameObject&>(target).SetActive(active); }});
    return true;
}

// A call of `method` on `component`; to a single-instance type's live copy when it has one,
// as the copy the data names is destroyed when a scene brings it again.
Event::Binding ComponentBinding(Component& component, const TypeInfo& info,
                                const MethodInfo& method, const MethodArg& arg) {
    // The call keeps a pointer into the registry's method table, so that table must not change
    // while the binding exists. The argument is copied.
    Event::Binding binding{
        Ref<Object>(&component), info.name + "." + method.name,
        [m = &method, arg](Object& target) { m->call(static_cast<Component&>(target), arg); }};
    if (info.instance) {
        // Asks for the live copy each time it runs instead of fixing one now, so it follows a
        // change of copy.
        binding.find = [instance = info.instance, named = Ref<Object>(&component)]() -> Object* {
            if (Component* live = instance())
                return live;
            return named.get();  // none has woken yet: the named copy becomes it
        };
    }
    return binding;
}

// {"instance": type, "method": name}: the live copy of a single-instance type, whichever
// scene brought it.
void BindInstance(const nlohmann::json& b, Event& event, const MethodArg& arg, FieldReader& r) {
    const std::string type = b["instance"].get<std::string>();
    const std::string method = b["method"].get<std::string>();
    const TypeInfo* info = r.types().Find(type);
    if (info == nullptr)
        r.Fail("unknown component type \"" + type + "\"");
    // Checked before the operation is looked up, because a faulty table lacks inherited operations
    // and the error would otherwise blame the method name.
    if (!info->fault.empty())
        r.Fail(info->fault);
    if (!info->instance)
        r.Fail(type + " is not a single-instance type; bind it by \"target\"");
    const MethodInfo* m = info->FindMethod(method);
    if (m == nullptr)
        r.Fail(type + " has no operation \"" + method + "\"");
    // Starts with an empty target, as no object is named. The finder gives null while the type has
    // no live copy.
    event.AddBinding(
        Event::Binding{{},
                       type + "." + method,
                       [m, arg](Object& target) { m->call(static_cast<Component&>(target), arg); },
                       [instance = info->instance]() -> Object* { return instance(); }});
}

// {"target": id, "method": name, "component": type (optional)}, resolved once the file's
// objects exist.
void BindTarget(const nlohmann::json& b, Event& event, const MethodArg& arg, FieldReader& r) {
    // The deferred step writes through this pointer, so the event must stay at the same address
    // until then. The JSON and the argument are captured by copy.
    Event* target = &event;
    // Deferred bindings are added after those by "instance", which BindInstance adds at once, so
    // an event that mixes both does not keep the order of the list.
    r.Defer([target, b, arg](const ObjectResolver& resolver, FieldReader& reader) {
        GameObject* object = detail::ResolveObject(b["target"], resolver, reader);
        const std::string method = b["method"].get<std::string>();
        const std::string wanted = b.value("component", std::string());
        // The first component that has the operation wins. Without "component", an object whose
        // first two components both have "Play" binds the first.
        for (const auto& component : object->components()) {
            const TypeInfo* info = reader.types().Of(*component);
            // The name must equal that of the component's own dynamic type; the name of a base
            // type does not match.
            if (info == nullptr || (!wanted.empty() && info->name != wanted))
                continue;
            if (!info->fault.empty())
                reader.Fail(info->fault);
            if (const MethodInfo* m = info->FindMethod(method)) {
                target->AddBinding(ComponentBinding(*component, *info, *m, arg));
                return;
            }
        }
        // Tried last and only when no component type is given, so a component's own SetActive
        // takes precedence over the object's.
        if (wanted.empty() && BindObjectMethod(*target, *object, method, arg))
            return;
        reader.Fail("object \"" + object->name() + "\" has no " +
                    (wanted.empty() ? "component" : wanted) + " with the operation \"" + method +
                    "\"");
    });
}

// Checks the whole shape before either helper runs, since they index "instance", "target" and
// "method" without looking again.
void ReadBinding(const nlohmann::json& b, Event& event, FieldReader& r) {
    if (!b.is_object())
        r.Fail("expected a binding {\"target\", \"method\"}, got " + DescribeJson(b));
    // Refusing unknown keys turns a misspelling such as "args" into an error instead of a silently
    // missing argument.
    for (const auto& [key, value] : b.items()) {
        if (key != "target" && key != "instance" && key != "method" && key != "component" &&
            key != "arg")
            r.Fail("unknown key \"" + key + "\"");
    }
    const bool byInstance = b.contains("instance");
    if (byInstance && b.contains("target"))
        r.Fail("a binding names a \"target\" or an \"instance\", not both");
    if (!byInstance && !b.contains("target"))
        r.Fail("a binding needs a \"target\" object id or an \"instance\" type");
    if (byInstance ? !b["instance"].is_string() : !b["target"].is_string())
        r.Fail(byInstance ? "\"instance\" is a type name"
                          : "a binding needs a \"target\" object id");
    if (!b.contains("method") || !b["method"].is_string())
        r.Fail("a binding needs a \"method\" name");
    // With "instance" the type is already given, so "component" is refused there even when it is a
    // text.
    if (b.contains("component") && (byInstance || !b["component"].is_string()))
        r.Fail("\"component\" is a type name, given with a \"target\"");
    const MethodArg arg = b.contains("arg") ? ReadArg(b["arg"], r) : MethodArg{};
    if (byInstance) {
        BindInstance(b, event, arg, r);
    } else {
        BindTarget(b, event, arg, r);
    }
}

}  // namespace

void FieldCodec<Event>::Read(const nlohmann::json& v, Event& out, FieldReader& r) {
    if (!v.is_array())
        r.Fail("expected " + Kind() + ", got " + DescribeJson(v));
    const std::string base = r.path();
    for (size_t i = 0; i < v.size(); ++i) {
        // Gives each binding its own place in messages: the third item of a field at "/onClick" is
        // reported at "/onClick/2".
        r.SetPath(base + "/" + std::to_string(i));
        ReadBinding(v[i], out, r);
    }
    r.SetPath(base);
}

}  // namespace platform
