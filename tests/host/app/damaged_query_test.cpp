// Opening a query whose file was damaged after its editor put work aside: nothing is written before the user saves.

#include "conversation.h"

#include <gmock/gmock.h>

namespace
{

using test::Conversation;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

const std::string createClients = "CreeRequeteSimple(\"Clients\", \"Client.Nom\", \"Nom\")\nSauveRequete()\n";

class DamagedQuery : public test::Program
{
protected:
    // A save, then the work put aside after it, by an editor that was killed: the newest version is the recovery.
    void writeSaveAndRecovery()
    {
        succeed(createClients);
        m_savedSize = test::readFile(projectFile("Clients.tqr")).size();
        Conversation editor(databasePath());
        ASSERT_TRUE(editor
                        .say("OuvreRequete(\"Clients\")\nAjouteRubriqueResultat(0, \"Ville\", \"Client.Ville\")\n"
                             "Hote.Commande(33710)\n")
                        .ok);
        editor.kill();
        m_withRecovery = test::readFile(projectFile("Clients.tqr"));
        ASSERT_GT(m_withRecovery.size(), m_savedSize + 1000);
    }

    std::size_t m_savedSize = 0;
    std::string m_withRecovery;
};

struct Damage
{
    const char* what;
    bool opens;
    std::function<std::string(std::string file, std::size_t saved)> apply;
};

// The user answers yes to reading the version under the damaged one, or the open fails: either way the file keeps its
// bytes until a save, which then opens without a question.
TEST_F(DamagedQuery, NothingIsWrittenBeforeTheUserSaves)
{
    writeSaveAndRecovery();
    const std::vector<Damage> damages = {
        {"a flipped byte in the newest version", true,
         [](std::string file, std::size_t saved)
         {
             file[(saved + file.size()) / 2] ^= 0x40;
             return file;
         }},
        {"a flipped byte near its end", true,
         [](std::string file, std::size_t)
         {
             file[file.size() - 1000] ^= 0x01;
             return file;
         }},
        {"the newest version cut short", true,
         [](std::string file, std::size_t saved) { return file.substr(0, (saved + file.size()) / 2); }},
        {"bytes put into it", true, [](std::string file, std::size_t saved) { return file.insert(saved + 300, "xx"); }},
        {"both versions damaged", false,
         [](std::string file, std::size_t saved)
         {
             file[saved / 2] ^= 0x40;
             file[(saved + file.size()) / 2] ^= 0x40;
             return file;
         }},
    };
    for (const Damage& damage : damages)
    {
        const std::string damaged = damage.apply(m_withRecovery, m_savedSize);
        test::writeFile(projectFile("Clients.tqr"), damaged);
        const auto opened = json("OuvreRequete(\"Clients\")\nHote.SQL()\n");
        ASSERT_EQ(opened.size(), 2u) << damage.what;
        EXPECT_EQ(test::readFile(projectFile("Clients.tqr")), damaged) << damage.what;
        EXPECT_EQ(opened[0].ok, damage.opens) << damage.what << ": " << opened[0].text;
        if (!opened[0].ok)
            continue;
        EXPECT_THAT(opened[0].messages, HasSubstr("Ouvrir la version enregistrée avant elle")) << damage.what;
        EXPECT_THAT(opened[1].text, AllOf(HasSubstr("Client.Nom"), Not(HasSubstr("Ville")))) << damage.what;

        const auto saved = json("OuvreRequete(\"Clients\")\nSauveRequete()\n");
        EXPECT_TRUE(saved.at(1).ok) << damage.what << ": " << saved.at(1).text;
        EXPECT_NE(test::readFile(projectFile("Clients.tqr")), damaged) << damage.what;
        const auto reopened = json("OuvreRequete(\"Clients\")\nHote.SQL()\n");
        EXPECT_EQ(reopened.at(0).messages, "") << damage.what;
        EXPECT_THAT(reopened.at(1).text, HasSubstr("Client.Nom")) << damage.what;
    }
}

}  // namespace
