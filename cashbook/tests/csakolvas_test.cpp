// The reports that only read the books run on books the user may not write (a read-only
// vexo.dbf and szamlak.dbf, as a backup copy or a colleague's folder gives them); the listing
// opens them too and refuses only a deletion, saying why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "cashbook/afalike2.h"
#include "cashbook/bankilis.h"
#include "cashbook/eredmeny.h"
#include "cashbook/partnerossz.h"
#include "cashbook/rkivonat.h"
#include "cashbook/vexokeper.h"
#include "gyerek.h"
#include "konyvfixture.h"

using namespace vexo;
using namespace vexo::cashbook;
using namespace vexo::cashbook::testing;

namespace {

class CsakOlvashato : public Konyvek {
protected:
    void SetUp() override {
        Konyvek::SetUp();
        tetel(nap(2014, 1, 5), true, "P", {sor("1100", 1, 1000, 270)}, {{"sorszam", Value(Decimal(1))}, {"cegkod", Value(Decimal(1))}});
        tetel(nap(2014, 2, 3), false, "P", {sor("5100", 3, 400, 108)}, {{"sorszam", Value(Decimal(2))}});
    }
    // Runs `body` in a child that cannot write the books: as an ordinary user when the tests run
    // as the superuser (who may write any file), the folders open to it and the books read-only.
    int futtat(const std::function<bool()>& body) {
        for (auto& e : fs::recursive_directory_iterator(dir))
            fs::permissions(e.path(), e.is_directory() ? fs::perms::all : fs::perms(0666), fs::perm_options::replace);
        fs::permissions(dir, fs::perms::all, fs::perm_options::replace);
        for (const std::string& p : {g.hova, g.hovas}) fs::permissions(p, fs::perms(0444), fs::perm_options::replace);
        return var(gyerek([&] {
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return false;
            if (::access(g.hova.c_str(), W_OK) == 0) return false;
            return body();
        }));
    }
};

TEST_F(CsakOlvashato, TheReportsThatOnlyReadRunOnReadOnlyBooks) {
    struct Eset {
        const char* nev;
        std::function<Status()> fut;
    } esetek[] = {
        {"Eredmény kimutatás", [&]() -> Status {
             auto e = Eredmeny::nyit(g.hova, fs::current_path());
             if (!e) return e.error();
             return e->futtat();
         }},
        {"Rovatszám kivonat", [&]() -> Status {
             auto k = Kivonat::nyit(KivonatFajta::Rovat, {g.hova, g.hovape, fs::current_path(), g.ev});
             if (!k) return k.error();
             auto r = k->futtat(nap(2014, 1, 1), nap(2014, 12, 31));
             return r ? Status() : Status(r.error());
         }},
        {"Pénz- és bankforgalom", [&]() -> Status {
             auto b = Bankilis::nyit(g.hova, g.hovape);
             if (!b) return b.error();
             return b->futtat(0, nap(2014, 1, 1), nap(2014, 12, 31));
         }},
        {"ÁFA lista", [&]() -> Status {
             auto a = Afalike2::nyit({g.hova, g.hovas, fs::current_path(), g.ev});
             if (!a) return a.error();
             return a->feltolt();
         }},
        {"Partnerenkénti összesítő", [&]() -> Status {
             auto p = Partnerossz::nyit({g.hova, g.hovas, g.hovap});
             if (!p) return p.error();
             return p->rendez({});
         }},
        {"Pénztárkönyv", [&]() -> Status {
             shell::ScriptedPrompter p;
             auto k = Vexokeper::open(g, p, {}, dir);
             if (!k) return k.error();
             VEXO_TRY((*k)->nyomtelok());
             // A deletion is the listing's only write: refused, saying that the book is read-only.
             if ((*k)->torles()) return Error(ErrorKind::Invalid, "a csak olvasható könyvből törölt");
             if (p.shown.empty() || p.shown.back().text.find("csak olvasható") == std::string::npos)
                 return Error(ErrorKind::Invalid, "nem mondta, hogy csak olvasható: " +
                                                      (p.shown.empty() ? std::string() : p.shown.back().text));
             return {};
         }},
    };
    for (auto& e : esetek) {
        EXPECT_EQ(futtat([&] {
                      Status st = e.fut();
                      if (!st.ok()) std::fprintf(stderr, "%s: %s\n", e.nev, st.error().message.c_str());
                      return st.ok();
                  }),
                  0)
            << e.nev;
    }
}

}  // namespace
