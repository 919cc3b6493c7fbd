// The settings form's page of the online services: the host names checked and saved with the
// record, the tokens masked and sealed into the store, never into `conf`.
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "fixture.h"
#include "online/beallit_online.h"
#include "online/beallitas.h"
#include "online/olmbejel.h"
#include "online/titok.h"
#include "platform/secrets/keys.h"
#include "platform/table/structure.h"
#include "shell/shipped.h"

using namespace vexo;
using namespace vexo::online;
using namespace vexo::online::testing;

namespace {

namespace fs = std::filesystem;

class Page : public ::testing::Test {
protected:
    void SetUp() override {
        shell::testing::app();
        ASSERT_TRUE(table::create_table((folder / "conf.dbf").string(), dictionary_fields("structt.txt", "CONF.DBF")).ok());
        auto c = table::Cursor::open((folder / "conf.dbf").string());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c->append({{"dkey", Value("ZORV")}}).ok());
        set_kulcstarto(&keys);
        static bool once = (register_beallit_oldal(), true);
        (void)once;
    }
    void TearDown() override { set_kulcstarto(nullptr); }

    TempFolder folder{true};
    secrets::KeyFiles keys{folder / "kulcsok"};
};

TEST_F(Page, HostsGoToConfAndTokensToTheStore) {
    shell::testing::CaughtWarnings warnings;
    auto m = shell::Beallitasok::open(folder.dir, 2014, {}, shell::Platform::Unix);
    ASSERT_TRUE(m.ok()) << m.error().message;
    shell::beallit form(**m);
    shell::testing::show_active(form);
    QTabWidget* tabs = form.lapok();
    ASSERT_EQ(tabs->tabText(tabs->count() - 1), "Online szolgáltatások");
    tabs->setCurrentIndex(tabs->count() - 1);
    auto* host = shell::testing::child<QLineEdit>(&form, "olmhost");
    auto* token = shell::testing::child<QLineEdit>(&form, "drevtoken");
    ASSERT_TRUE(host && token);
    EXPECT_EQ(token->echoMode(), QLineEdit::Password);

    host->setFocus();
    QTest::keyClicks(host, "http://olm.example");
    token->setFocus();  // a refused value keeps the user in the box
    ASSERT_EQ(warnings.shown().size(), 1u);
    EXPECT_EQ(warnings.shown()[0].text, "A gép neve csak gépnév lehet (és egy :port), például szolgaltatas.hu:443.");
    QApplication::processEvents();  // the box takes the focus back
    EXPECT_TRUE(host->hasFocus());
    host->selectAll();
    QTest::keyClicks(host, "olm.example:8443");
    token->setFocus();
    QTest::keyClicks(token, "TITKOS-TOKEN");
    QTest::keyClick(&form, Qt::Key_Return);  // "Mentés"
    EXPECT_EQ(form.result(), QDialog::Accepted);

    EXPECT_EQ(warnings.shown().size(), 1u);
    auto settings = beallitas(folder.dir);
    ASSERT_TRUE(settings.ok());
    EXPECT_EQ(settings->olm_host, "olm.example:8443");
    EXPECT_EQ(settings->dkey, "ZORV");
    auto store = tarolo(folder.dir);
    ASSERT_TRUE(store.ok()) << store.error().message;
    EXPECT_EQ(*titok(*store, secrets::kTelepites, kDrevToken), "TITKOS-TOKEN");
    EXPECT_EQ(slurp(folder / "conf.dbf").find("TITKOS-TOKEN"), std::string::npos);

    // Opened again, the stored token shows as the mask; saving leaves it as it was.
    shell::beallit again(**m);
    EXPECT_EQ(shell::testing::child<QLineEdit>(&again, "drevtoken")->text().toStdString(), kJelszoMaszk);
    shell::testing::show_active(again);
    QTest::keyClick(&again, Qt::Key_Return);
    EXPECT_EQ(*titok(*store, secrets::kTelepites, kDrevToken), "TITKOS-TOKEN");
}

TEST(HttpsBase, OnlyAHostAndPort) {
    struct Case {
        const char* setting;
        std::optional<std::string> base;
    } cases[] = {
        {"olm.example", "https://olm.example"},
        {" https://OLM.example:8443/ ", "https://OLM.example:8443"},
        {"", std::nullopt},
        {"http://olm.example", std::nullopt},
        {"olm.example/api", std::nullopt},
        {"user@olm.example", std::nullopt},
        {"olm.example:0", std::nullopt},
        {"olm.example:99999", std::nullopt},
        {"olm example", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(https_base(c.setting), c.base) << c.setting;
}

}  // namespace
