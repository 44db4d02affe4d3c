#pragma once

#include <map>
#include <optional>
#include <string>

namespace tallaroo {

// The player's own choices that outlive a run: the window's zoom, full screen, the start-up
// messages put away. Keys are short paths ("display/zoom"); values are text.
class Settings {
public:
    virtual ~Settings() = default;
    virtual std::optional<std::string> value(const std::string& key) const = 0;
    virtual void set_value(const std::string& key, const std::string& value) = 0;
};

// Settings that last for one run: for a run whose settings file cannot be used, and tests.
class MemorySettings : public Settings {
public:
    std::optional<std::string> value(const std::string& key) const override {
        const auto found = values.find(key);
        return found != values.end() ? std::optional(found->second) : std::nullopt;
    }
    void set_value(const std::string& key, const std::string& value) override {
        values[key] = value;
    }
    std::map<std::string, std::string> values;
};

} // namespace tallaroo
