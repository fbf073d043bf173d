/*
 * Turns a parsed JSON document into an AnimatorController, checking values as it reads them and
 * throwing DataError at the first that does not fit. Control runs down the document: Read calls
 * Parameter and Layer, Layer calls State and Transition, and these reach Tree and Condition. The
 * half-built controller is passed along for name lookups, so the parameters must be complete
 * before the layers are read, and a layer's state names before its transitions. The path handed
 * down beside each value serves only the messages. Object, Array, Required, Text, Number and Flag
 * hold the common checks on shape and range.
 */
#include "platform/anim/AnimatorControllerFromJson.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.h"

namespace platform {

namespace {

using nlohmann::json;

// Reads one document, tracking the place for messages.
class ControllerReader {
public:
    explicit ControllerReader(std::string label) : m_label(std::move(label)) {}

    // Hands c on while it is still growing: Parameter searches it for duplicates, Layer for the
    // parameters that conditions and blend trees name. An absent "parameters" list leaves none,
    // which is enough for a controller whose transitions go by exit time alone.
    AnimatorController Read(const json& doc) {
        AnimatorController c;
        // Copied, not moved: Fail still needs m_label for later messages.
        c.name = m_label;
        Object(doc, "", {"parameters", "layers"});
        if (doc.contains("parameters")) {
            const json& list = Array(doc["parameters"], "/parameters");
            for (size_t i = 0; i < list.size(); ++i)
                c.parameters.push_back(Parameter(list[i], At("/parameters", i), c));
        }
        const json& layers = Array(Required(doc, "layers", ""), "/layers");
        if (layers.empty())
            Fail("/layers", "a controller needs at least one layer");
        for (size_t i = 0; i < layers.size(); ++i)
            c.layers.push_back(Layer(layers[i], At("/layers", i), c));
        return c;
    }

private:
    // Joins label, path and message; the root's empty path shows as "/", as in "ctrl.json: /:
    // expected an object". Being noreturn, it lets the checks do without an else and StateIndex
    // end without a return.
    [[noreturn]] void Fail(const std::string& where, const std::string& message) const {
        throw DataError(m_label + ": " + (where.empty() ? std::string("/") : where) + ": " +
                        message);
    }

    // At("/layers", 0) gives "/layers/0".
    static std::string At(const std::string& path, size_t i) {
        return path + "/" + std::to_string(i);
    }

    // Refuses keys outside the list, so a misspelt optional key such as "wieght" fails instead of
    // quietly leaving the default in place. Missing keys are not noticed here; Required and Text
    // see to those.
    void Object(const json& v, const std::string& where,
                std::initializer_list<std::string_view> keys) const {
        if (!v.is_object())
            Fail(where, "expected an object");
        for (const auto& [key, value] : v.items()) {
            bool known = false;
            for (std::string_view k : keys)
                known = known || key == k;
            if (!known)
                Fail(where + "/" + key, "unknown key");
        }
    }

    const json& Array(const json& v, const std::string& where) const {
        if (!v.is_array())
            Fail(where, "expected a list");
        return v;
    }

    // The test has to come before obj[key], because operator[] on a const json is undefined for an
    // absent key. The reference returned points into the document and is valid only as long as
    // that is.
    const json& Required(const json& obj, const char* key, const std::string& where) const {
        if (!obj.contains(key))
            Fail(where + "/" + key, "missing");
        return obj[key];
    }

    // A key that is present must hold a non-empty string, so an empty result can only mean that an
    // optional key was left out.
    std::string Text(const json& obj, const char* key, const std::string& where,
                     bool required) const {
        if (!obj.contains(key)) {
            if (required)
                Fail(where + "/" + key, "missing");
            return {};
        }
        const json& v = obj[key];
        if (!v.is_string() || v.get<std::string>().empty())
            Fail(where + "/" + key, "expected a name");
        return v.get<std::string>();
    }

    // Both limits are inclusive and are compared with the double, before it is narrowed to float.
    // The fallback is returned untested, so callers must pass one that fits the range.
    float Number(const json& obj, const char* key, const std::string& where, float fallback,
                 float min, float max) const {
        if (!obj.contains(key))
            return fallback;
        const json& v = obj[key];
        if (!v.is_number())
            Fail(where + "/" + key, "expected a number");
        const double d = v.get<double>();
        // isfinite is needed for NaN: both comparisons are false for it, so it would otherwise
        // pass as in range.
        if (!std::isfinite(d) || d < min || d > max)
            Fail(where + "/" + key, "expected a number from " + Show(min) + " to " + Show(max));
        return static_cast<float>(d);
    }

    bool Flag(const json& obj, const char* key, const std::string& where, bool fallback) const {
        if (!obj.contains(key))
            return fallback;
        if (!obj[key].is_boolean())
            Fail(where + "/" + key, "expected true or false");
        return obj[key].get<bool>();
    }

    // Trims the six decimals of std::to_string: "0.500000" becomes "0.5", and "1000.000000"
    // becomes "1000." and then "1000". The dot stops the trimming, so zeros of the whole part
    // stay. Limits from 1e9 up are shown as "any".
    static std::string Show(float f) {
        if (f >= 1e9f)
            return "any";
        std::string s = std::to_string(f);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        return s;
    }

    // c holds the parameters read so far, so a repeated name is reported at its second place. The
    // type decides how "default" is read: a number for float and int, true or false for bool and
    // trigger, which share defaultBool.
    AnimatorParameter Parameter(const json& v, const std::string& where,
                                const AnimatorController& c) const {
        Object(v, where, {"name", "type", "default"});
        AnimatorParameter p;
        p.name = Text(v, "name", where, true);
        if (c.FindParameter(p.name) >= 0)
            Fail(where + "/name", "a second parameter \"" + p.name + "\"");
        const std::string type = Text(v, "type", where, true);
        if (type == "float") {
            p.type = AnimatorParameterType::Float;
            p.defaultFloat = Number(v, "default", where, 0, -1e9f, 1e9f);
        } else if (type == "int") {
            p.type = AnimatorParameterType::Int;
            // Read as a number first and then tested for a fraction: 2.0 passes, 2.5 fails because
            // floor gives 2. The limit of 1e9 either way keeps the cast below within a 32-bit int.
            const float d = Number(v, "default", where, 0, -1e9f, 1e9f);
            if (d != std::floor(d))
                Fail(where + "/default", "expected a whole number");
            p.defaultInt = static_cast<int>(d);
        } else if (type == "bool" || type == "trigger") {
            p.type = type == "bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
            p.defaultBool = Flag(v, "default", where, false);
        } else {
            Fail(where + "/type",
                 "unknown type \"" + type + "\"; expected float, int, bool or trigger");
        }
        return p;
    }

    // Goes over the states twice, first for their names and then for their contents. The default
    // state and the any-state transitions come last, since they too are looked up in the finished
    // list of names.
    AnimatorLayer Layer(const json& v, const std::string& where, const AnimatorController& c) {
        Object(v, where, {"name", "weight", "ikPass", "defaultState", "states", "anyState"});
        AnimatorLayer layer;
        layer.name = Text(v, "name", where, true);
        layer.weight = Number(v, "weight", where, 1, 0, 1);
        layer.ikPass = Flag(v, "ikPass", where, true);
        const json& states = Array(Required(v, "states", where), where + "/states");
        if (states.empty())
            Fail(where + "/states", "a layer needs at least one state");
        // Names first, so transitions can lead to states listed after them.
        for (size_t i = 0; i < states.size(); ++i) {
            const std::string at = At(where + "/states", i);
            // The keys are checked in the second pass, by State; reading the name only needs an
            // object.
            if (!states[i].is_object())
                Fail(at, "expected an object");
            AnimatorState s;
            s.name = Text(states[i], "name", at, true);
            // Unique names let StateIndex stop at its first match.
            for (const AnimatorState& other : layer.states) {
                if (other.name == s.name)
                    Fail(at + "/name", "a second state \"" + s.name + "\"");
            }
            layer.states.push_back(std::move(s));
        }
        // layer.states must not grow in this loop: State writes to one element through a
        // reference, which a reallocation would leave dangling. The index fits both lists because
        // the first pass stored one state per entry, in order.
        for (size_t i = 0; i < states.size(); ++i)
            State(states[i], At(where + "/states", i), c, layer, layer.states[i]);
        // Without the key defaultState stays 0, the first state, which exists because an empty
        // list was refused above.
        if (v.contains("defaultState"))
            layer.defaultState = StateIndex(v, "defaultState", where, layer);
        if (v.contains("anyState")) {
            const json& list = Array(v["anyState"], where + "/anyState");
            for (size_t i = 0; i < list.size(); ++i)
                layer.anyStateTransitions.push_back(
                    Transition(list[i], At(where + "/anyState", i), c, layer, true));
        }
        return layer;
    }

    // Searches the given layer alone, so a transition cannot lead into another layer. It never
    // returns -1: an unknown name throws.
    int StateIndex(const json& obj, const char* key, const std::string& where,
                   const AnimatorLayer& layer) const {
        const std::string name = Text(obj, key, where, true);
        for (size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name)
                return static_cast<int>(i);
        }
        Fail(where + "/" + key, "no state \"" + name + "\" in layer \"" + layer.name + "\"");
    }

    // Fills in a state whose name is already set; "name" is listed among the keys only so that it
    // does not count as unknown. The layer passed in must already hold all its state names, since
    // the transitions are resolved against it.
    void State(const json& v, const std::string& where, const AnimatorController& c,
               const AnimatorLayer& layer, AnimatorState& s) {
        Object(v, where, {"name", "clip", "blendTree", "speed", "loop", "transitions"});
        // A state with blend tree children plays the tree, so a clip given beside it would have no
        // effect.
        if (v.contains("clip") && v.contains("blendTree"))
            Fail(where, "a state plays a clip or a blend tree, not both");
        s.clip = Text(v, "clip", where, false);
        if (v.contains("blendTree"))
            s.blendTree = Tree(v["blendTree"], where + "/blendTree", c);
        // 0 is allowed and holds the state's time still, because Tick multiplies by it.
        s.speed = Number(v, "speed", where, 1, 0, 1000);
        s.loop = Flag(v, "loop", where, true);
        if (v.contains("transitions")) {
            const json& list = Array(v["transitions"], where + "/transitions");
            for (size_t i = 0; i < list.size(); ++i)
                s.transitions.push_back(
                    Transition(list[i], At(where + "/transitions", i), c, layer, false));
        }
    }

    // Takes the value instead of a key, because a 2D tree names its parameters as list entries and
    // a 1D tree under a key of its own.
    int FloatParameter(const json& name, const std::string& where,
                       const AnimatorController& c) const {
        if (!name.is_string())
            Fail(where, "expected a parameter name");
        const int p = c.FindParameter(name.get<std::string>());
        if (p < 0)
            Fail(where, "no parameter \"" + name.get<std::string>() + "\"");
        if (c.parameters[static_cast<size_t>(p)].type != AnimatorParameterType::Float)
            Fail(where, "a blend tree needs a float parameter");
        return p;
    }

    // The type settles what is read next: a 1D tree takes one parameter and a threshold per child,
    // the 2D types take two parameters and a position per child. parameterY stays -1 in a 1D tree.
    BlendTree Tree(const json& v, const std::string& where, const AnimatorController& c) const {
        Object(v, where, {"type", "parameter", "parameters", "children"});
        BlendTree tree;
        const std::string type = Text(v, "type", where, true);
        const bool oneD = type == "1d";
        if (oneD)
            tree.type = BlendTreeType::Simple1D;
        else if (type == "2dSimpleDirectional")
            tree.type = BlendTreeType::SimpleDirectional2D;
        else if (type == "2dFreeformDirectional")
            tree.type = BlendTreeType::FreeformDirectional2D;
        else
            Fail(where + "/type",
                 "unknown blend tree \"" + type +
                     "\"; expected 1d, 2dSimpleDirectional or 2dFreeformDirectional");
        if (oneD) {
            tree.parameterX =
                FloatParameter(Required(v, "parameter", where), where + "/parameter", c);
        } else {
            const json& ps = Array(Required(v, "parameters", where), where + "/parameters");
            if (ps.size() != 2)
                Fail(where + "/parameters", "expected two parameter names [x, y]");
            tree.parameterX = FloatParameter(ps[0], where + "/parameters/0", c);
            tree.parameterY = FloatParameter(ps[1], where + "/parameters/1", c);
        }
        const json& children = Array(Required(v, "children", where), where + "/children");
        if (children.empty())
            Fail(where + "/children", "a blend tree needs at least one child");
        for (size_t i = 0; i < children.size(); ++i) {
            const std::string at = At(where + "/children", i);
            // The accepted keys follow the tree type, so a "threshold" in a 2D tree or a
            // "position" in a 1D one fails as an unknown key.
            Object(children[i], at, {"clip", oneD ? "threshold" : "position", "timeScale"});
            BlendTreeChild child;
            child.clip = Text(children[i], "clip", at, true);
            child.timeScale = Number(children[i], "timeScale", at, 1, 1e-3f, 1000);
            if (oneD) {
                child.threshold = Number(children[i], "threshold", at, 0, -1e6f, 1e6f);
                // Keeps the ascending order BlendTree asks for. back() is the previous child, as
                // this one is not pushed yet. Equal neighbours pass: 0, 1, 1 is accepted, while 0,
                // 1, 0.5 fails at children/2. A threshold left out counts as 0 here.
                if (i > 0 && child.threshold < tree.children.back().threshold)
                    Fail(at + "/threshold", "thresholds must not go down");
            } else {
                const json& pos = Required(children[i], "position", at);
                if (!pos.is_array() || pos.size() != 2 || !pos[0].is_number() ||
                    !pos[1].is_number())
                    Fail(at + "/position", "expected [x, y]");
                child.position = {pos[0].get<float>(), pos[1].get<float>()};
                // Tested after the conversion, because a value such as 1e300 is finite in the
                // document but too large for a float.
                if (!std::isfinite(child.position.x) || !std::isfinite(child.position.y))
                    Fail(at + "/position", "expected finite numbers");
            }
            tree.children.push_back(std::move(child));
        }
        return tree;
    }

    // Serves both kinds of transition. The layer must already hold its state names and c its
    // parameters, or valid names would be refused.
    AnimatorTransition Transition(const json& v, const std::string& where,
                                  const AnimatorController& c, const AnimatorLayer& layer,
                                  bool anyState) const {
        // An any-state transition may not give exit time keys, so hasExitTime stays false below
        // and it must have a condition. A state's own transition may not give
        // "canTransitionToSelf", which TryTransitions reads only for any-state ones.
        if (anyState)
            Object(v, where, {"to", "conditions", "duration", "offset", "canTransitionToSelf"});
        else
            Object(v, where, {"to", "conditions", "hasExitTime", "exitTime", "duration", "offset"});
        AnimatorTransition t;
        t.destination = StateIndex(v, "to", where, layer);
        t.hasExitTime = Flag(v, "hasExitTime", where, false);
        t.exitTime = Number(v, "exitTime", where, 0.75f, 0, 1e6f);
        t.duration = Number(v, "duration", where, 0.25f, 0, 1e6f);
        t.offset = Number(v, "offset", where, 0, 0, 1);
        t.canTransitionToSelf = Flag(v, "canTransitionToSelf", where, true);
        if (v.contains("conditions")) {
            const json& list = Array(v["conditions"], where + "/conditions");
            for (size_t i = 0; i < list.size(); ++i)
                t.conditions.push_back(Condition(list[i], At(where + "/conditions", i), c));
        }
        // Such a transition would fire as soon as its source state was played, since
        // ConditionsHold is true for an empty list. With an exit time an empty list is fine: the
        // time alone decides.
        if (!t.hasExitTime && t.conditions.empty())
            Fail(where, "a transition without an exit time needs a condition");
        return t;
    }

    // Resolves the parameter first, because its type decides which modes are accepted and whether
    // a threshold is needed.
    AnimatorCondition Condition(const json& v, const std::string& where,
                                const AnimatorController& c) const {
        Object(v, where, {"parameter", "mode", "threshold"});
        AnimatorCondition cond;
        const std::string name = Text(v, "parameter", where, true);
        cond.parameter = c.FindParameter(name);
        if (cond.parameter < 0)
            Fail(where + "/parameter", "no parameter \"" + name + "\"");
        const AnimatorParameterType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
        const std::string mode = Text(v, "mode", where, true);
        // The three flags say which parameter types a mode can test: onFlag covers bool and
        // trigger.
        struct Mode {
            std::string_view name;
            AnimatorConditionMode mode;
            bool onFlag, onFloat, onInt;
        };
        static constexpr Mode kModes[] = {
            {"if", AnimatorConditionMode::If, true, false, false},
            {"ifNot", AnimatorConditionMode::IfNot, true, false, false},
            {"greater", AnimatorConditionMode::Greater, false, true, true},
            {"less", AnimatorConditionMode::Less, false, true, true},
            {"equals", AnimatorConditionMode::Equals, false, false, true},
            {"notEqual", AnimatorConditionMode::NotEqual, false, false, true},
        };
        // Points into the static table, so it stays valid after the loop; null means that no name
        // matched.
        const Mode* found = nullptr;
        for (const Mode& m : kModes)
            found = m.name == mode ? &m : found;
        if (found == nullptr)
            Fail(where + "/mode", "unknown mode \"" + mode +
                                      "\"; expected if, ifNot, greater, less, equals or notEqual");
        // "greater" fits a float or an int, but "equals" on a float is refused, since
        // ConditionsHold compares whole numbers for it.
        const bool isFlag =
            type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        const bool fits = (isFlag && found->onFlag) ||
                          (type == AnimatorParameterType::Float && found->onFloat) ||
                          (type == AnimatorParameterType::Int && found->onInt);
        if (!fits)
            Fail(where + "/mode", "\"" + mode + "\" cannot test parameter \"" + name + "\"");
        cond.mode = found->mode;
        // Bool and trigger conditions do without a threshold; for numbers a silent 0 could hide a
        // forgotten key, so it must be given.
        if (!isFlag && !v.contains("threshold"))
            Fail(where + "/threshold", "missing");
        cond.threshold = Number(v, "threshold", where, 0, -1e9f, 1e9f);
        // ConditionsHold casts the threshold to int for Equals and NotEqual, so 2.5 would be
        // compared as 2.
        if (type == AnimatorParameterType::Int && cond.threshold != std::floor(cond.threshold))
            Fail(where + "/threshold", "expected a whole number");
        return cond;
    }

    std::string m_label;
};

}  // namespace

// The reader lives for this one call. The result owns its strings and lists, so the document need
// not outlive it.
AnimatorController AnimatorControllerFromJson(const nlohmann::json& json,
                                              const std::string& label) {
    return ControllerReader(label).Read(json);
}

}  // namespace platform
