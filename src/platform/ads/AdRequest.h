#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class AdGender { Unknown, Male, Female };

struct AdDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// What the game tells the ad network about one ad request: test devices (ads to those are
// marked as tests), targeting hints and free extras. Built with AdRequest::Builder, the way the
// phone SDKs build theirs.
struct AdRequest {
    // The network's marker for emulators, accepted as a test device.
    static constexpr const char* kTestDeviceSimulator = "SIMULATOR";

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    AdGender gender = AdGender::Unknown;
    std::optional<AdDate> birthday;
    std::optional<bool> childDirected;  // unset: the request says nothing either way
    std::vector<std::pair<std::string, std::string>> extras;

    class Builder;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string id) {
        m_request.testDevices.push_back(std::move(id));
        return *this;
    }
    Builder& AddKeyword(std::string keyword) {
        m_request.keywords.push_back(std::move(keyword));
        return *this;
    }
    Builder& SetGender(AdGender gender) {
        m_request.gender = gender;
        return *this;
    }
    Builder& SetBirthday(AdDate date) {
        m_request.birthday = date;
        return *this;
    }
    Builder& TagForChildDirectedTreatment(bool tagged) {
        m_request.childDirected = tagged;
        return *this;
    }
    Builder& AddExtra(std::string key, std::string value) {
        m_request.extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    AdRequest Build() const { return m_request; }

private:
    AdRequest m_request;
};

}  // namespace platform
