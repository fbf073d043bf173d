/*
 * Turns a parsed scene or template document into game objects, a few roots at a time. The
 * constructor checks the document's outer shape; repeated calls to Step then build the roots
 * through BuildObject, which recurses into children and goes through BuildFromTemplate where a
 * node names a template. References between objects are only queued on the way and are resolved
 * through the id scope once the last root stands. After a failed load, Abandon can destroy the
 * objects recorded in m_built.
 */
#include "platform/data/SceneBuild.h"

#include "platform/core/Engine.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/JsonFile.h"

namespace platform {

// Ids given in one file. Templates have their own scope, so their ids never clash with the
// scene's.
class SceneBuild::IdScope : public ObjectResolver {
public:
    void Add(const std::string& id, GameObject& object, const std::string& path,
             const FieldReader& reader) {
        if (!m_ids.emplace(id, Ref<GameObject>(&object)).second) {
            reader.FailAt(path + "/id", "the id \"" + id + "\" is used twice");
        }
    }
    GameObject* Resolve(std::string_view idOrPath) const override {
        // Only the first slash separates: "player/Rig/Camera" looks up the id "player" and hands
        // "Rig/Camera" to Transform::Find. An unknown id, an object that is gone or a path without
        // a match gives nullptr, which the caller must handle.
        const size_t slash = idOrPath.find('/');
        auto it = m_ids.find(std::string(idOrPath.substr(0, slash)));
        if (it == m_ids.end() || !it->second)
            return nullptr;
        if (slash == std::string_view::npos)
            return it->second.get();
        Transform* t = it->second->transform().Find(idOrPath.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }

private:
    std::unordered_map<std::string, Ref<GameObject>> m_ids;
};

namespace {

// A key missing from this list fails the load, so a new one must be added here as well as read in
// BuildObject or ApplyObjectFields. "comment" is accepted but not read.
const char* const kObjectKeys[] = {"id",    "name",       "template", "tag",
                                   "layer", "active",     "position", "rotation",
                                   "scale", "components", "children", "comment"};

bool IsObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys) {
        if (key == k)
            return true;
    }
    return false;
}

std::string Escape(const std::string& key) {
    // JSON pointer escaping of a key.
    std::string out;
    // Each input character is looked at once, so a tilde written here is not escaped again:
    // "a/b~c" gives "a~1b~0c".
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

SceneBuild::SceneBuild(Engine& engine, Scene& scene, std::string label, nlohmann::json document,
                       bool isTemplate, Transform* parent)
    : m_engine(engine),
      m_scene(scene),
      m_label(std::move(label)),
      m_document(std::move(document)),
      m_isTemplate(isTemplate),
      m_parent(parent),
      m_scope(std::make_unique<IdScope>()),
      m_reader(std::make_unique<FieldReader>(m_label, engine.types(),
                                             engine.GetSubsystem<AssetLibrary>())) {
    if (m_isTemplate) {
        if (!m_document.is_object())
            m_reader->Fail("a template must be one object, got " + DescribeJson(m_document));
        m_total = 1;
        return;
    }
    if (!m_document.is_object())
        m_reader->Fail("a scene must be a JSON object, got " + DescribeJson(m_document));
    for (const auto& [key, value] : m_document.items()) {
        if (key != "name" && key != "objects" && key != "comment")
            m_reader->FailAt("/" + Escape(key), "unknown key");
    }
    if (auto name = m_document.find("name"); name != m_document.end() && !name->is_string())
        m_reader->FailAt("/name",
                         "expected the scene's name as a text, got " + DescribeJson(*name));
    auto it = m_document.find("objects");
    if (it == m_document.end())
        m_reader->Fail("a scene needs \"objects\"");
    if (!it->is_array())
        m_reader->FailAt("/objects", "expected a list of objects, got " + DescribeJson(*it));
    // Points into m_document, so the document must not be changed or replaced while roots are
    // still to be built.
    m_objects = &*it;
    m_total = m_objects->size();
}

SceneBuild::~SceneBuild() = default;

nlohmann::json SceneBuild::ReadJsonFile(const std::filesystem::path& path,
                                        const std::string& label) {
    return JsonFile::Read(path, label);
}

float SceneBuild::progress() const {
    if (m_done)
        return 1;
    // An empty scene counts as complete even before Step runs, which also avoids a division by
    // zero. With 1 of 4 roots built the result is 0.25.
    return m_total == 0 ? 1.0f : static_cast<float>(m_next) / static_cast<float>(m_total);
}

// Builds up to maxRoots more roots and returns true once the deferred work has run as well; later
// calls then do nothing. m_next moves on only after a root is built, so the next call resumes
// there.
bool SceneBuild::Step(int maxRoots) {
    if (m_done)
        return true;
    Engine::BuildGuard guard(m_engine);
    for (int n = 0; n < maxRoots && m_next < m_total; ++n, ++m_next) {
        if (m_isTemplate) {
            m_roots.push_back(&BuildObject(m_document, "", m_parent, *m_scope, *m_reader));
        } else {
            const std::string path = "/objects/" + std::to_string(m_next);
            m_roots.push_back(
                &BuildObject((*m_objects)[m_next], path, m_parent, *m_scope, *m_reader));
        }
    }
    if (m_next < m_total)
        return false;
    // Has to wait for the last root, because a reference in object 0 may name object 5. A scene
    // without objects gets here on its first call.
    m_reader->RunDeferred(*m_scope);
    m_done = true;
    return true;
}

void SceneBuild::Abandon() {
    // The objects are held through Refs in a local list, and each Ref is tested just before use,
    // since destroying a parent may take its children with it. Parents come first, as BuildObject
    // records an object before it builds its children.
    std::vector<Ref<GameObject>> built(m_built.begin(), m_built.end());
    m_built.clear();
    m_roots.clear();
    for (const Ref<GameObject>& object : built) {
        if (object)
            m_engine.DestroyImmediate(object.get());
    }
}

GameObject& SceneBuild::BuildObject(const nlohmann::json& node, const std::string& path,
                                    Transform* parent, IdScope& scope, FieldReader& reader) {
    if (!node.is_object())
        reader.FailAt(path, "expected an object, got " + DescribeJson(node));
    for (const auto& [key, value] : node.items()) {
        if (!IsObjectKey(key))
            reader.FailAt(path + "/" + Escape(key), "unknown key");
    }

    GameObject* object;
    if (auto t = node.find("template"); t != node.end()) {
        if (!t->is_string())
            reader.FailAt(path + "/template", "expected a template name, got " + DescribeJson(*t));
        // The template is built completely before the rest of this node is applied to its root.
        // Fields given here therefore override the template's, and children given here are added
        // to those it brought. The nested BuildObject calls have already put its objects into
        // m_built.
        object = &BuildFromTemplate(t->get<std::string>(), path + "/template", parent, reader);
    } else {
        object = &m_engine.CreateObjectIn(m_scene, "GameObject", parent);
        m_built.push_back(object);
    }
    if (auto id = node.find("id"); id != node.end()) {
        if (!id->is_string() || id->get<std::string>().empty()) {
            reader.FailAt(path + "/id", "expected a non-empty text, got " + DescribeJson(*id));
        }
        // The id joins the scope of the file that uses the template, so a template's root can have
        // one id here and another inside the template.
        scope.Add(id->get<std::string>(), *object, path, reader);
    }
    ApplyObjectFields(*object, node, path, reader);
    if (auto c = node.find("components"); c != node.end())
        BuildComponents(*object, *c, path + "/components", reader);
    if (auto ch = node.find("children"); ch != node.end()) {
        if (!ch->is_array())
            reader.FailAt(path + "/children",
                          "expected a list of objects, got " + DescribeJson(*ch));
        // A root is level 1; these children are at level m_depth + 2.
        if (!ch->empty() && m_depth + 2 > kMaxObjectDepth) {
            reader.FailAt(path + "/children", "objects nest deeper than " +
                                                  std::to_string(kMaxObjectDepth) +
                                                  " levels (the limit for scenes and templates)");
        }
        // The depth runs on through templates, whose roots are built by this same method without a
        // reset: a template used at level 3 has its children at level 4.
        ++m_depth;
        for (size_t i = 0; i < ch->size(); ++i) {
            BuildObject((*ch)[i], path + "/children/" + std::to_string(i), &object->transform(),
                        scope, reader);
        }
        --m_depth;
    }
    return *object;
}

GameObject& SceneBuild::BuildFromTemplate(const std::string& name, const std::string& path,
                                          Transform* parent, FieldReader& reader) {
    // Counts the template uses that are open at this moment, so a template that contains itself
    // ends in an error instead of endless recursion.
    if (m_templateDepth > 16)
        reader.FailAt(path, "templates nest too deep (a template that uses itself?)");
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        reader.FailAt(path, "\"" + name + "\" is not a template name");
    }
    const std::string label = "templates/" + name + ".json";
    const nlohmann::json* doc = nullptr;
    try {
        // The pointer is still read while nested templates are fetched, so TemplateDocument must
        // keep documents it returned earlier in place.
        doc = &m_engine.TemplateDocument(label);
    } catch (const DataError& e) {
        reader.FailAt(path, e.what());
    }
    ++m_templateDepth;
    // A scope and reader of its own make references inside the template resolve against the
    // template's ids only, and errors name its file. Both are locals, so the deferred work has to
    // run before this method returns, and thus before the using node's fields are applied.
    IdScope templateScope;
    FieldReader templateReader(label, m_engine.types(), m_engine.GetSubsystem<AssetLibrary>());
    GameObject* root = nullptr;
    try {
        root = &BuildObject(*doc, "", parent, templateScope, templateReader);
        templateReader.RunDeferred(templateScope);
    } catch (const DataError& e) {
        // Names the use as well as the fault inside the template.
        reader.FailAt(path, e.what());
    }
    --m_templateDepth;
    return *root;
}

void SceneBuild::ApplyObjectFields(GameObject& object, const nlohmann::json& node,
                                   const std::string& path, FieldReader& reader) {
    // Returns false and leaves out untouched when the key is absent, so the setters below are
    // skipped and the object keeps what its template or creation gave it. The type of out selects
    // the codec, which is why a rotation is read as Euler angles. Sharing text and v between
    // fields works because a successful read overwrites them.
    auto readField = [&](const char* key, auto& out) {
        auto it = node.find(key);
        if (it == node.end())
            return false;
        reader.SetPath(path + "/" + key);
        FieldCodec<std::remove_reference_t<decltype(out)>>::Read(*it, out, reader);
        return true;
    };
    std::string text;
    if (readField("name", text))
        object.SetName(text);
    if (readField("tag", text))
        object.SetTag(text);
    // A text is looked up as a layer name, anything else must be a whole number: 31 is accepted,
    // 32 and 1.5 fail.
    if (auto it = node.find("layer"); it != node.end()) {
        if (it->is_string()) {
            auto layer = m_engine.layers().Find(it->get<std::string>());
            if (!layer)
                reader.FailAt(path + "/layer", "unknown layer \"" + it->get<std::string>() + "\"");
            object.SetLayer(*layer);
        } else {
            int layer = 0;
            readField("layer", layer);
            if (layer < 0 || layer > 31)
                reader.FailAt(path + "/layer", "a layer is 0..31");
            object.SetLayer(layer);
        }
    }
    bool active = true;
    if (readField("active", active))
        object.SetActive(active);
    Vector3 v;
    if (readField("position", v))
        object.transform().SetLocalPosition(v);
    if (readField("scale", v))
        object.transform().SetLocalScale(v);
    Quaternion q;
    if (readField("rotation", q))
        object.transform().SetLocalRotation(q);
    reader.SetPath(path);
}

void SceneBuild::BuildComponents(GameObject& object, const nlohmann::json& list,
                                 const std::string& path, FieldReader& reader) {
    if (!list.is_array())
        reader.FailAt(path, "expected a list of components, got " + DescribeJson(list));
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string cpath = path + "/" + std::to_string(i);
        const nlohmann::json& node = list[i];
        if (!node.is_object())
            reader.FailAt(cpath, "expected a component object, got " + DescribeJson(node));
        auto typeIt = node.find("type");
        if (typeIt == node.end() || !typeIt->is_string())
            reader.FailAt(cpath, "a component needs a \"type\" text");
        const std::string typeName = typeIt->get<std::string>();
        const TypeInfo* info = m_engine.types().Find(typeName);
        if (info == nullptr)
            reader.FailAt(cpath + "/type", "unknown component type \"" + typeName + "\"");
        if (!info->fault.empty())
            reader.FailAt(cpath + "/type", info->fault);

        // A template instance may set fields of a component its template already has.
        Component* component = nullptr;
        // Compares the exact dynamic type, so a component of a derived type does not match.
        // Components added by earlier entries of this list are found too, so two entries of one
        // type write to the same component.
        for (const auto& existing : object.components()) {
            const Component& candidate = *existing;
            if (std::type_index(typeid(candidate)) == info->type) {
                component = existing.get();
                break;
            }
        }
        if (component == nullptr) {
            if (!info->create)
                reader.FailAt(cpath + "/type", "\"" + typeName + "\" cannot be created from data");
            component = object.AddComponent(info->create());
        }
        for (const auto& [key, value] : node.items()) {
            if (key == "type" || key == "comment")
                continue;
            const FieldInfo* field = info->FindField(key);
            if (field == nullptr)
                reader.FailAt(cpath + "/" + Escape(key),
                              typeName + " has no field \"" + key + "\"");
            // Set before each read because Defer stores the current path with the queued work; a
            // reference that cannot be resolved later is then still reported at this field.
            reader.SetPath(cpath + "/" + Escape(key));
            field->read(*component, value, reader);
        }
        reader.SetPath(path);
    }
}

}  // namespace platform
