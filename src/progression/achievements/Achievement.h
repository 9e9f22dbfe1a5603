#pragma once

#include "engine/base/Event.h"
#include "persistence/ByteConverter.h"

#include <string>

namespace Quorvale {

// A goal that listens to the game from its construction, and announces itself only while it is active.
class Achievement {
public:
    explicit Achievement(std::string consoleId) : _id(std::move(consoleId)) {}
    virtual ~Achievement() = default;

    // It was reached, or its count has grown.
    Engine::Event<Achievement&> StatusChanged;

    // Its name at the games service.
    const std::string& Id() const { return _id; }
    // Both are 0 unless it counts steps.
    virtual int Progress() const { return 0; }
    virtual int Goal() const { return 0; }

    bool Active() const { return _active; }
    // Once made inactive it never listens again.
    void SetState(bool active);

    // Whether it has progress to keep from one game to the next.
    virtual bool KeepsRecord() const { return false; }
    // Both answer false, and leave the bytes alone, without a record of its own. A damaged record throws
    // DamagedSaveError and changes nothing.
    bool Serialize(ByteWriter& writer) const;
    bool Deserialize(ByteReader& reader);

protected:
    void RaiseStatusChanged();
    void ReachIf(bool reached);
    virtual void WriteRecord(ByteWriter&) const {}
    virtual void ReadRecord(ByteReader&) {}

    Engine::Tracked _listening;

private:
    std::string _id;
    bool _active = false;
};

} // namespace Quorvale
