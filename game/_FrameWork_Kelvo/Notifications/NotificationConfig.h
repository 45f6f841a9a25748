/*
 * Defines the reminder entries that NotificationManager works from. At set-up it turns each entry
 * into a channel, and for each reminder it looks up the entry of that kind and takes the channel
 * and icons from it. Read fills the entries; the setters store what they are given without the
 * checks that Read makes.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "2_Toolkit/Database/ConfigCollection.h"
#include "2_Toolkit/Database/ConfigReader.h"
#include "_FrameWork_Kelvo/Notifications/NotiType.h"

// The notification configuration: one entry per kind of reminder, each with the channel it
// is delivered on. Read from config/NotificationConfig.json.
class NotificationConfig : public ConfigCollection {
    VS_CONFIG_COLLECTION(NotificationConfig)

public:
    // Inside this class the accessor NotiType hides the enum of the same name, which is why the
    // enum is written ::NotiType.
    class NotiData {
    public:
        const std::string& ChannelID() const { return channelID; }
        void ChannelID(std::string v) { channelID = std::move(v); }
        const std::string& ChannelName() const { return channelName; }
        void ChannelName(std::string v) { channelName = std::move(v); }
        const std::string& ChannelDes() const { return channelDes; }
        void ChannelDes(std::string v) { channelDes = std::move(v); }
        const std::string& Title() const { return title; }
        void Title(std::string v) { title = std::move(v); }
        const std::string& Content() const { return content; }
        void Content(std::string v) { content = std::move(v); }
        const std::string& Group() const { return group; }
        void Group(std::string v) { group = std::move(v); }
        const std::string& SmallIconName() const { return smallIconName; }
        void SmallIconName(std::string v) { smallIconName = std::move(v); }
        const std::string& LargeIconName() const { return largeIconName; }
        void LargeIconName(std::string v) { largeIconName = std::move(v); }
        ::NotiType NotiType() const { return notiType; }
        void NotiType(::NotiType v) { notiType = v; }

        // One entry; the channel's identifier, name and description are required and not empty.
        bool Read(ConfigReader& reader, const ConfigReader::Json& json);

    private:
        // Becomes the reminder's group when it is scheduled, so it must match the identifier the
        // channel was set up with.
        std::string channelID;
        std::string channelName;
        std::string channelDes;
        bool canShowBadge = false;
        bool canBypassDnd = false;
        bool enableLights = false;
        bool enableVibration = false;
        // Stays empty when the key is absent or null.
        std::vector<std::int64_t> virationPattern;
        int explicitID = 0;
        std::string title;
        std::string content;
        std::string group;
        std::string smallIconName;
        std::string largeIconName;
        ::NotiType notiType = ::NotiType::NONE;
    };

    // Order matters when two entries have the same kind: FindByType gives the earlier one, though
    // both supply a channel.
    std::vector<NotiData> dataList;

    // The first entry of that kind, or null.
    const NotiData* FindByType(::NotiType type) const;

    // Appends to dataList without clearing it, so reading twice into one object keeps both sets.
    bool Read(ConfigReader& reader, const ConfigReader::Json& json);
};
