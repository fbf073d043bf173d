/*
 * Turns the text of the ads config into an AdsConfig and accepts it only as a whole. Load reads
 * the file and hands its text to Parse, which walks the document with one ConfigReader per JSON
 * object; FillOf, FailureOf and PosterOf read the repeated shapes. The first fault throws a
 * DataError that carries the label and key path, and Load turns it into one log line and a default
 * config. Readers keep a reference into the parsed document, so it has to outlive them.
 */
#include "platform/ads/AdsConfig.h"

#include <fstream>
#include <initializer_list>
#include <sstream>

#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/data/JsonFile.h"

namespace platform {

namespace {

using nlohmann::json;

// Reads one JSON object, naming the key path of every fault ("adNetwork.interstitial.fillRate").
class ConfigReader {
public:
    // Checking the type here means that every other method can treat the node as an object. The
    // empty key makes Fail report this object's own path.
    ConfigReader(const json& node, std::string label, std::string path)
        : m_node(node), m_label(std::move(label)), m_path(std::move(path)) {
        if (!m_node.is_object())
            Fail("", "an object is needed");
    }

    // For the key fillRate under adNetwork.interstitial the message reads "<label>:
    // adNetwork.interstitial.fillRate: <what>". Being noreturn, it can end a function that must
    // return a value, as in FailureOf.
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        const std::string at = Join(key);
        throw DataError(m_label + ": " + (at.empty() ? "the top level" : at) + ": " + what);
    }

    // Every key of the object must be one of `known`.
    void OnlyKeys(std::initializer_list<const char*> known) const {
        // Catches misspelt optional keys, which would otherwise silently leave their defaults in
        // force.
        for (const auto& [key, value] : m_node.items()) {
            bool found = false;
            for (const char* k : known)
                found = found || key == k;
            if (!found)
                Fail(key, "unknown key");
        }
    }

    bool Has(const char* key) const { return m_node.contains(key); }

    // Optional covers absence only: a key that is present with another type fails either way. An
    // absent optional key gives an empty string.
    std::string String(const char* key, bool required = true) const {
        if (!m_node.contains(key)) {
            if (required)
                Fail(key, "missing");
            return {};
        }
        const json& v = m_node.at(key);
        if (!v.is_string())
            Fail(key, "a text is needed");
        return v.get<std::string>();
    }

    // Both bounds are allowed values. The fallback is returned as it is, without a range check.
    float Number(const char* key, float fallback, float min, float max) const {
        if (!m_node.contains(key))
            return fallback;
        const json& v = m_node.at(key);
        if (!v.is_number())
            Fail(key, "a number is needed");
        const double d = v.get<double>();
        // Written as a negated test so that a NaN, for which both comparisons are false, would be
        // refused too.
        if (!(d >= min && d <= max)) {
            std::ostringstream range;
            range << "a number from " << min << " to " << max << " is needed";
            Fail(key, range.str());
        }
        return static_cast<float>(d);
    }

    Color ColorValue(const char* key, Color fallback) const {
        if (!m_node.contains(key))
            return fallback;
        const std::string hex = String(key);
        // Seven characters, a '#' and six hex digits; the search starts at 1 to pass over the '#'.
        // After this check std::stoi below cannot throw.
        if (hex.size() != 7 || hex[0] != '#' ||
            hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            Fail(key, "a colour \"#rrggbb\" is needed");
        }
        auto channel = [&](size_t at) {
            return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        // Each channel is two digits from the given position: "#ff8000" gives 255 / 255 = 1, 128 /
        // 255 = about 0.502, and 0.
        return {channel(1), channel(3), channel(5), 1};
    }

    // A missing object is an error; one of another type fails in the new reader's constructor.
    ConfigReader Child(const char* key) const {
        if (!m_node.contains(key))
            Fail(key, "missing");
        return ConfigReader(m_node.at(key), m_label, Join(key));
    }
    // For nodes the caller already holds, such as list items. The key only extends the path in
    // messages, so it may be a text like "posters[2]".
    ConfigReader At(const std::string& key, const json& node) const {
        return ConfigReader(node, m_label, Join(key));
    }

    const json& node() const { return m_node; }

private:
    // An empty key gives the object's own path, and an empty path gives the key alone, so
    // top-level names have no leading dot.
    std::string Join(const std::string& key) const {
        if (key.empty())
            return m_path;
        return m_path.empty() ? key : m_path + "." + key;
    }

    const json& m_node;
    std::string m_label;
    std::string m_path;
};

AdFailure FailureOf(const ConfigReader& r) {
    if (!r.Has("failure"))
        return AdFailure::None;
    const std::string name = r.String("failure");
    static const std::pair<const char*, AdFailure> kNames[] = {
        {"none", AdFailure::None},
        {"no_fill", AdFailure::NoFill},
        {"network_error", AdFailure::NetworkError},
        {"internal_error", AdFailure::InternalError},
        {"invalid_request", AdFailure::InvalidRequest},
        {"show_error", AdFailure::ShowError}};
    for (const auto& [n, f] : kNames) {
        if (name == n)
            return f;
    }
    r.Fail("failure", "\"" + name +
                          "\" is not one of none, no_fill, network_error, internal_error, "
                          "invalid_request, show_error");
}

// `withUnit` picks between the two shapes: ad network units need a unitId, while video placements
// have none and may set `rewarded`. Each shape refuses the other's key as unknown.
AdFill FillOf(const ConfigReader& r, bool withUnit) {
    if (withUnit)
        r.OnlyKeys({"unitId", "fillRate", "loadSeconds", "failure"});
    else
        r.OnlyKeys({"fillRate", "loadSeconds", "failure", "rewarded"});
    AdFill fill;
    if (withUnit)
        fill.unitId = r.String("unitId");
    fill.fillRate = r.Number("fillRate", 1, 0, 1);
    fill.loadSeconds = r.Number("loadSeconds", 1, 0, 600);
    fill.failure = FailureOf(r);
    if (!withUnit && r.Has("rewarded")) {
        if (!r.node().at("rewarded").is_boolean())
            r.Fail("rewarded", "true or false is needed");
        fill.rewarded = r.node().at("rewarded").get<bool>();
    }
    return fill;
}

AdPoster PosterOf(const ConfigReader& r) {
    r.OnlyKeys({"title", "tagline", "icon", "background", "accent", "storePage"});
    AdPoster poster;
    poster.title = r.String("title");
    poster.tagline = r.String("tagline", false);
    // Tested first because an absent optional text reads as empty, which would overwrite the
    // default icon. The colours need no such test: they pass the default as fallback.
    if (r.Has("icon"))
        poster.icon = r.String("icon");
    poster.background = r.ColorValue("background", poster.background);
    poster.accent = r.ColorValue("accent", poster.accent);
    poster.storePage = r.String("storePage", false);
    return poster;
}

}  // namespace

AdsConfig AdsConfig::Parse(std::string_view text, const std::string& label) {
    const json doc = JsonFile::Parse(text, label);
    ConfigReader top(doc, label, "");
    // "comment" is accepted here but never read, so the file can carry a note.
    top.OnlyKeys({"comment", "seed", "interstitialSeconds", "rewardedSeconds", "adNetwork",
                  "videoAds", "posters", "storePages"});
    AdsConfig config;
    config.seed = static_cast<uint32_t>(top.Number("seed", 1, 0, 4294967295.0f));
    config.interstitialSeconds = top.Number("interstitialSeconds", 5, 0, 120);
    config.rewardedSeconds = top.Number("rewardedSeconds", 15, 0.1f, 600);

    const ConfigReader network = top.Child("adNetwork");
    network.OnlyKeys({"appId", "testDevice", "interstitial", "rewardedVideo", "banner"});
    config.networkAppId = network.String("appId");
    config.testDeviceId = network.String("testDevice");
    if (config.testDeviceId.size() != 32 ||
        config.testDeviceId.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        network.Fail("testDevice", "32 hexadecimal characters are needed");
    }
    config.interstitial = FillOf(network.Child("interstitial"), true);
    config.rewardedVideo = FillOf(network.Child("rewardedVideo"), true);
    config.banner = FillOf(network.Child("banner"), true);

    const ConfigReader video = top.Child("videoAds");
    video.OnlyKeys({"gameId", "placements"});
    config.videoGameId = video.String("gameId");
    const ConfigReader placements = video.Child("placements");
    // Names are free, so there is no OnlyKeys for this object, and it may be empty.
    for (const auto& [name, node] : placements.node().items())
        config.placements[name] = FillOf(placements.At(name, node), false);

    // Checked on the document itself, because ConfigReader accepts objects only. The order
    // matters: at() throws its own exception for a missing key, so contains() comes first.
    if (!doc.contains("posters") || !doc.at("posters").is_array() || doc.at("posters").empty())
        top.Fail("posters", "a list of at least one poster is needed");
    const json& posters = doc.at("posters");
    for (size_t i = 0; i < posters.size(); ++i)
        config.posters.push_back(
            PosterOf(top.At("posters[" + std::to_string(i) + "]", posters[i])));

    const ConfigReader pages = top.Child("storePages");
    // Only the type is checked here; whether an address may be opened is decided in
    // AdServices::OpenStorePage.
    for (const auto& [title, node] : pages.node().items()) {
        if (!node.is_string())
            pages.Fail(title, "an address is needed");
        config.storePages[title] = node.get<std::string>();
    }
    // Runs once both lists are read, since a poster refers to a page by its key. A poster without
    // a page is allowed, and a click on it then opens nothing.
    for (size_t i = 0; i < config.posters.size(); ++i) {
        const std::string& page = config.posters[i].storePage;
        if (!page.empty() && !config.storePages.contains(page)) {
            top.Fail("posters[" + std::to_string(i) + "].storePage",
                     "\"" + page + "\" is not a key of storePages");
        }
    }
    // Reached only when no check has thrown, so an enabled config has at least one poster and no
    // poster naming an unknown page.
    config.enabled = true;
    return config;
}

// A default AdsConfig has enabled = false, so returning {} is what turns the ads off, both for an
// unreadable file and for a bad one.
AdsConfig AdsConfig::Load(const std::filesystem::path& path, const std::string& label, Log& log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.Error(label + ": cannot be read; ads are off");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return Parse(text.str(), label);
    } catch (const DataError& e) {
        log.Error(std::string(e.what()) + "; ads are off");
        return {};
    }
}

}  // namespace platform
