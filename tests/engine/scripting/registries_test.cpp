/*
 * Checks two registries reached through static functions: script commands looked up by their word,
 * and dump sections that each write into a JSON object under their name. Registrations last until
 * Remove is called, so both tests use a t_ prefix and take their entries out again. The command
 * test feeds a table to Add in order, and the section test runs the writers over a dump that
 * already holds a key.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/scripting/dump_sections.h"
#include "engine/scripting/script_commands.h"

namespace engine {
namespace {

bool Ok(ScriptContext&, const std::vector<std::string>&, std::string&) { return true; }

TEST(ScriptCommandsTest, AddRefusesWhatCannotBeACommand) {
    struct Case {
        ScriptCommand command;
        bool added;
    };
    const Case cases[] = {
        {{"t_horn", {"t_horn"}, "sounds", false, &Ok}, true},
        {{"t_horn", {"t_horn SECONDS"}, "again", false, &Ok}, false},  // taken
        {{"", {"x"}, "no word", false, &Ok}, false},
        {{"t two", {"t two"}, "a space", false, &Ok}, false},
        {{"t#x", {"t#x"}, "a comment mark", false, &Ok}, false},
        {{"t_nousage", {}, "no usage", false, &Ok}, false},
        {{"t_norun", {"t_norun"}, "no handler", false, nullptr}, false},
    };
    // Row order matters: the first row has to register t_horn before the second can be refused as
    // a duplicate. The usage check below shows that the refused entry did not replace the first.
    for (const Case& c : cases) EXPECT_EQ(ScriptCommands::Add(c.command), c.added) << "'" << c.command.word << "'";
    ASSERT_NE(ScriptCommands::Find("t_horn"), nullptr);
    EXPECT_EQ(ScriptCommands::Find("t_horn")->usage, std::vector<std::string>{"t_horn"});
    EXPECT_EQ(ScriptCommands::Find("t_nousage"), nullptr);
    EXPECT_EQ(UsageOf({"w", {"w A", "w B C"}, "", false, &Ok}), "usage: w A | w B C");
    ScriptCommands::Remove("t_horn");
    EXPECT_EQ(ScriptCommands::Find("t_horn"), nullptr);
}

TEST(DumpSectionsTest, SectionsAreWrittenInNameOrderAndEmptyOnesLeftOut) {
    Engine e;
    const auto leave = [](Engine&, nlohmann::ordered_json&) {};
    EXPECT_TRUE(DumpSections::Add("t_b", [](Engine&, nlohmann::ordered_json& out) { out["on"] = true; }));
    EXPECT_TRUE(DumpSections::Add("t_a", [](Engine&, nlohmann::ordered_json& out) { out["n"] = 1; }));
    EXPECT_TRUE(DumpSections::Add("t_empty", leave));
    EXPECT_TRUE(DumpSections::Add("t_throws", [](Engine&, nlohmann::ordered_json&) { throw std::runtime_error("broken"); }));
    for (const char* refused : {"t_a", "", "scene", "screens", "money"}) EXPECT_FALSE(DumpSections::Add(refused, leave)) << refused;

    nlohmann::ordered_json dump = {{"scene", "S"}};
    DumpSections::WriteAll(e, dump);
    for (const char* name : {"t_a", "t_b", "t_empty", "t_throws"}) DumpSections::Remove(name);

    // Sections registered elsewhere may also write, so only scene and the t_ keys are compared.
    // t_a comes first though it was added second, t_empty wrote nothing and gets no key, and the
    // exception from t_throws becomes an error entry instead of ending the dump.
    nlohmann::ordered_json ours = nlohmann::ordered_json::object();
    for (auto it = dump.begin(); it != dump.end(); ++it)
        if (it.key().rfind("t_", 0) == 0 || it.key() == "scene") ours[it.key()] = it.value();
    EXPECT_EQ(ours.dump(), R"({"scene":"S","t_a":{"n":1},"t_b":{"on":true},"t_throws":{"error":"broken"}})");
}

}  // namespace
}  // namespace engine
