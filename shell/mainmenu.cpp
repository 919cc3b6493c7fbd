#include "shell/mainmenu.h"

#include <cctype>
#include <utility>

#include "platform/years/evtabla.h"
#include "shell/mdf.h"

namespace vexo::shell {

namespace {

using Cond = std::function<bool(const Globals&)>;
// A bar the year table enables only in some years.
Cond gate(years::Kapu k) { return [k](const Globals& g) { return !g.evsor().enged(k); }; }
// "xx08": the years with a monthly declaration list.
Cond monthly_declaration_gate() { return [](const Globals& g) { return g.evsor().lista.empty(); }; }
// A form of the menu that serves one year only.
Cond own_year(std::string name) {
    return [name](const Globals& g) { return !g.evsor().menu_urlapja(name); };
}

MenuItem item(std::string prompt, std::string hot, std::string message, std::string key, ActionKind action,
              Cond disabled = {}) {
    MenuItem m;
    m.prompt = std::move(prompt);
    m.hot = std::move(hot);
    m.message = std::move(message);
    m.key = std::move(key);
    m.action = action;
    m.disabled = std::move(disabled);
    return m;
}

MenuItem form(std::string prompt, std::string hot, std::string message, std::string key, std::string name,
              Cond disabled = {}, std::vector<Value> args = {}) {
    MenuItem m = item(std::move(prompt), std::move(hot), std::move(message), std::move(key), ActionKind::Form,
                      std::move(disabled));
    m.form = std::move(name);
    m.args = std::move(args);
    return m;
}

MenuItem yearly(std::string prompt, std::string hot, std::string message, std::string key, YearBar bar,
                Cond disabled = {}) {
    MenuItem m = item(std::move(prompt), std::move(hot), std::move(message), std::move(key), ActionKind::YearForm,
                      std::move(disabled));
    m.year_bar = bar;
    return m;
}

MenuItem sub(std::string prompt, std::string hot, std::string message, std::string key, std::vector<MenuItem> children,
             Cond disabled = {}) {
    MenuItem m = item(std::move(prompt), std::move(hot), std::move(message), std::move(key), ActionKind::Submenu,
                      std::move(disabled));
    m.children = std::move(children);
    return m;
}

MenuItem sub(std::string prompt, std::string hot, std::string message, std::vector<MenuItem> children,
             Cond disabled = {}) {
    return sub(std::move(prompt), std::move(hot), std::move(message), "", std::move(children), std::move(disabled));
}

// The item, needing a client or the books.
MenuItem needs(Needs n, MenuItem m) {
    m.needs = n;
    return m;
}

MenuItem sep() {
    MenuItem m;
    m.separator = true;
    return m;
}

std::vector<MenuItem> build() {
    std::vector<MenuItem> pads;

    pads.push_back(sub("Alapadatok", "A", "Kiindulási adatok, törzsadatok kezelése", {
        item("Ügyfél választása", "v", "Aktuális vállalkozó kiválasztása", "", ActionKind::ClientChange),
        needs(Needs::Client, item("Könyvelési év váltása", "K", "Aktuális vállalkozó könyvelési évének kiválasztása", "",
                                  ActionKind::YearChange)),
        needs(Needs::Books, form("Törzsek, nyitó tételek átvétele", "",
                                 "Partner és alkalmazott törzs, valamint a nyitó tételek átvétele az előző könyvelési év "
                                 "alapján, ha lehetséges",
                                 "", "atvesz")),
        sep(),
        form("Ügyfél törzs kezelése", "Ü", "Vállalkozók törzs bővítése, módosítása", "", "ugyfelbe"),
        form("Rovat törzs kezelése", "R", "Rovat törzs bővítése, módosítása", "", "rovatkez"),
        form("Gyűjtő törzs kezelése", "G", "Gyűjtő törzs bővítése, módosítása", "", "gyujtok"),
        needs(Needs::Books, form("Partner törzs kezelése", "P", "Partner törzs bővítése, módosítása", "", "partbe")),
        needs(Needs::Books, form("Tesmiro csoportos ellenőrzés", "T", "", "", "vexoocsop",
                                 [](const Globals& g) { return !g.engbelvo; })),
        needs(Needs::Books, form("Pénztár törzs kezelése", "é", "Pénztárak, bankok felvitele, karbantartása", "", "penzbank")),
        form("Adónaptár", "", "Adózási határidők, események naptára", "", "adnaptsz"),
        form("Adónaptár eseménytípusai", "", "Az adónaptár eseménytípusai és színeik", "", "aneskod"),
        sep(),
        form("Beállítások...", "B", "Program működésének beállításai", "", "beallit"),
        item("Nyomtató...", "N", "Nyomtató kiválasztása, beállításai", "", ActionKind::PrinterSetup),
        sep(),
        sub("Mentés", "M", "Könyvelések, törzsadatok mentése és visszatöltése", {
            form("Könyvelés mentése", "", "Egy megadott könyvelés mentése lemezre", "", "mentes"),
            form("Könyvelés visszatöltése", "", "Lemezre mentett könyvelés visszatöltése", "", "mentesv"),
            sep(),
            form("Törzsadatok mentése", "", "Törzsadatok mentése lemezre", "", "mentest"),
            form("Törzsadatok visszatöltése", "", "Törzsadatok visszatöltése lemezről", "", "mentestv"),
        }),
        form("Állományok rendezése", "Á", "Állományok rendezése, bővítése, újraindexelése", "", "bovito"),
        form(kMdfMenupont, "", "A nyomtatványkitöltő program mezőleíró fájljából (mdf.csv) a mezőazonosítók és a bevallási sorok betöltése",
             "", kMdfUrlap),
        form("Adatok importálása DOS-os programból", "A",
             "A DOS-os pénztárkönyv program törzs- ill. könyvelési adatainak átvétele", "", "konvert"),
        item("Program frissítése", "f", "Programfrissítések automatikus betöltése", "", ActionKind::Update),
        sep(),
        item("Kilépés a programból", "i", "Kilépés a programból", "Alt+F4", ActionKind::Quit),
    }));

    pads.push_back(needs(Needs::Books, sub("Könyvelés", "K", "Könyvelési tételek felvitele, lekérdezések", {
        form("Könyvelés", "K", "Könyvelési tételek felvitele", "Ctrl+K", "konyvbe2"),
        sub("Kiegyenlítetlen számlák (vevő-szállító)", "i", "", {
            form("Számlák felvitele", "S", "Kiegyenlítetlen számlák felvitele", "Ctrl+S", "szlabev2"),
            item("Kiegyenlítetlen számlák kezelése", "z",
                 "Kiegyenlítetlen számlák lekönyvelése (kiegyenlítése), törlése", "", ActionKind::UnpaidInvoices),
            sep(),
            form("Kiegyenlített számlák listája", "K", "", "", "szlalik2"),
        }, [](const Globals& g) { return !g.vszx; }),
        form("Online Számla fogadása", "", "", "", "osaletolt"),
        sep(),
        item("Pénztárkönyv", "P", "Pénztárkönyv listázása képernyőre, nyomtatóra, tételek törlése, módosítása",
             "Ctrl+P", ActionKind::CashBookList),
        form("Eredmény kimutatás", "E", "Pénzügyi eredmény kimutatás havi bontásban", "Ctrl+E", "eredmeny"),
        form("Paraméterezhető listák", "r", "Paraméterezhető lekérdezések", "Ctrl+L", "afalike2"),
        sub("ÁFA nyilvántartások", "Á", "ÁFA összesítők, listák", "Ctrl+A", {
            form("ÁFA összesítés adott időszakra", "",
                 "Áfa-összesítés a megadott időintervallumra, képernyőre és nyomtatóra", "", "afaoido"),
            form("Éves ÁFA összesítés", "",
                 "Éves áfa-összesítő táblázat képernyőre ill. nyomtatóra, havi bontásban", "", "afaeves2"),
            sep(),
            form("ÁFA lista", "", "Áfalista képernyőre ill. nyomtatóra a megadott feltételek szerint", "", "afalista"),
            sep(),
            yearly("ÁFA bevallás", "", "ÁFA-bevallás készítése", "", YearBar::AfaBevallas),
            form("ÁFA bevallás sorai", "", "Az ÁFA-bevallás sorainak megnevezése és további sorai", "", "afasorkez",
                 gate(years::AfaSorok)),
            yearly("Összesítő nyilatkozat", "", "", "", YearBar::Osszesito),
            form("PTGSZLAH", "", "", "", "ptgszlahe", gate(years::Ptgszlah)),
        }),
        sep(),
        form("Pénzforgalmi lista", "l", "Pénztár- ill. bankforgalmi lista képernyőre, nyomtatóra", "", "bankilis"),
        form("Kigyűjtések", "i", "Kigyűjtések tervezése, végrehajtása", "", "kigyterv"),
        form("Rovatszám kivonat", "", "Könyvelés tételek összesítése rovatszámonként", "", "rkivonat"),
        form("Gyűjtő / Rovatszám kivonat", "",
             "Könyvelés tételek összesítése rovatszámonként, gyűjtő szerint csoportosítva", "", "gkivonat"),
        yearly("Partnerenkénti összesítő", "", "", "", YearBar::Partnerossz),
        form("Kata partnerek összesítője (40% adó)", "", "", "", "partnerokata40", gate(years::Kata40)),
        sep(),
        form("Rovatszám csere", "R", "", "", "rszcsere"),
        form("Adatok rendezése", "r", "Tételek sorba rendezése, egyenlegek helyesbítései", "Ctrl+R", "rendez"),
        sep(),
        sub("Egyedi modulok", "m", "Speciális feladatok ellátására szolgáló eljárások", {
            item("Nyugtatömb könyvelése", "N", "", "", ActionKind::ReceiptBooks),
            form("Számlák automatikus lekönyvelése", "S",
                 "Számlák automatikus lekönyvelése a számlázóprogram által előállított állomány segítségével", "",
                 "szlalevexo"),
        }),
    })));

    MenuItem employee = item("Alkalmazott törzs kezelése", "A", "Alkalmazottak adatainak felvitele, módosítása", "",
                             ActionKind::EmployeeRegister);
    employee.year_bar = YearBar::Alkalmazott;
    pads.push_back(needs(Needs::Books, sub("Alkalmazottak", "l", "Alkalmazottak, béradatok nyilvántartása", {
        yearly("Béradatok", "B", "Béradatok rögzítése, módosítása, bérkarton nyomtatása", "Ctrl+B", YearBar::Beradatok),
        sub("Egyszerűsített (alkalmi) munkavállalók", "E", "", {
            yearly("Adatok rögzítése", "", "", "", YearBar::EgyszAdatok),
            yearly("Éves összesítő", "", "", "", YearBar::EgyszEves),
        }, gate(years::Egyszerusitett)),
        sub("Cégautók", "", "", {
            yearly("Cégautó járulékok számfejtése", "", "", "", YearBar::CegautoSzamf),
            yearly("Cégautó járulékok havi lista", "", "", "", YearBar::CegautoLista),
            yearly("Cégautó adatok exportálása xx01 nyomtatványba", "", "", "", YearBar::CegautoExport,
                   gate(years::CegautoExport)),
            sep(),
            form("Cégautó törzs kezelése", "", "", "", "catorzskez"),
            sep(),
            form("Cégautó beállítások", "", "", "", "caberbea", gate(years::CegautoBeallitas)),
        }),
        yearly("Cégtelefon magáncélú használata", "C", "", "", YearBar::Cegtelefon),
        yearly("Reprezentáció", "R", "", "", YearBar::Reprezentacio, gate(years::Reprezentacio)),
        sep(),
        item("Bérlisták", "é", "Bérlisták, bérjegyzékek készítése, nyomtatása", "", ActionKind::PayrollLists),
        form("Béren kívüli juttatások listája", "", "", "", "ebedtik", gate(years::Juttatasok)),
        form("Átutalás lista", "", "", "", "berutlist", gate(years::Juttatasok)),
        form("SZÉP kártya átutalás lista", "", "", "", "berutlistszk", gate(years::SzepKartya)),
        form("Magánnyugdíjpénztári befizetések", "y", "", "", "nyplista"),
        form("Szabadságnyilvántartás", "", "", "", "berszabnyilv", gate(years::Szabadsag)),
        sep(),
        sub("Magánnyugdíjpénztári bevallás", "", "", {
            yearly("Alkalmazottaknak (0100, 0110)", "", "", "", YearBar::NypAlkalmazott),
            yearly("Egyéni vállalkozóknak (0300)", "", "", "", YearBar::NypEgyeni),
        }, gate(years::MagannyBevallas)),
        // The pension-insurance supply: the text of 2004-2008, the XML from 2009.
        yearly("NYENYI adatszolgáltatás", "", "", "", YearBar::Nyenyi, gate(years::Nyenyi)),
        sub("Bér adatszolgáltatás (xx08)", "", "", {
            item("xx08", "", "", "", ActionKind::MonthlyDecl, monthly_declaration_gate()),
            item("xx08 Őstermelőknek", "", "", "", ActionKind::ProducerDecl, monthly_declaration_gate()),
            sep(),
            item("NY", "", "Üres NY nyomtatvány készítése az alapadatok átadásával", "", ActionKind::NyExport),
            form("Átlagos statisztikai létszám", "", "", "", "beratlstat"),
            // The yearly data supplies of the 2004 and 2005 books.
            sep(),
            form("Éves adatszolgáltatás 2004 (K30, K32)", "", "", "", "beraszol", own_year("beraszol")),
            form("Éves adatszolgáltatás 2005 (K30, K32, K78)", "", "", "", "beraszol2005", own_year("beraszol2005")),
            form("A/2004/M Adatkísérő lap", "", "", "", "a2004m", own_year("a2004m")),
            form("A/2005/M Adatkísérő lap", "", "", "", "a2005m", own_year("a2005m")),
            form("A/STV/2005 Adatkísérő lap", "", "", "", "astv2005", own_year("astv2005")),
            form("2005K81 adatszolgáltatás", "", "", "", "2005k81", own_year("2005k81")),
            form("2006K81 adatszolgáltatás", "", "", "", "2006k81", own_year("2006k81")),
            form("06T1031", "", "", "", "06t1031", own_year("06t1031")),
        }),
        sep(),
        employee,
        form("Koronavírus kedvezmények csoportos beállítása", "",
             "Koronavírus kedvezmények csoportos beállítása az alkalmazott törzsben", "", "alknykijkorona",
             [](const Globals& g) {
                 return (!g.koronakedv && !g.koronakedv2) || !g.evsor().enged(years::Koronavirus);
             }),
        form("Nyugdíjpénztár törzs kezelése", "", "Nyugdíjpénztárak adatainak kezelése", "", "nypenztk"),
        yearly("Alkalmazotti státuszok", "", "", "", YearBar::Statuszok),
        yearly("Jogcímek", "", "", "", YearBar::Jogcimek),
        sep(),
        form("Bérfeladás", "f", "Béradatok automatikus könyvelése", "", "berfelad"),
        sub("Bérösszesítő", "", "", {
            yearly("Bérösszesítő adott időszakra", "", "", "", YearBar::BerosszIdoszak),
            yearly("Bérösszesítő havi bontásban", "", "", "", YearBar::BerosszHavi),
            sep(),
            form("Jogcím összesítő havi bontásban", "", "", "", "berjogcimossz"),
            form("Jogcím részletező", "", "", "", "berjogcimreszl"),
        }),
        sep(),
        yearly("Bérszámfejtés beállításai", "s", "Bérszámfejtéshez szükséges alapadatok, százalékok beállítása", "",
               YearBar::Berbeallitas),
        form("Munkarend", "M", "Munkarend megtekintése (munkanapok, ünnepnapok)", "", "bernapt"),
        sep(),
        form("Szociális hozzájárulási adó és szakképzési kedvezmények", "", "", "", "berszocadokedv",
             gate(years::Szocadokedv)),
        form("Jogcím csere", "", "", "", "berjccsere", gate(years::JogcimCsere)),
    }, [](const Globals& g) { return g.ev > years::utolso_ev(); })));

    pads.push_back(needs(Needs::Books, sub("Eszközök", "E", "Tárgyi eszközök nyilvántartása", {
        form("Tárgyi eszközök kezelése", "T", "Tárgyi eszközök felvitele, módosítása, értékváltozásai, karton nyomtatása",
             "Ctrl+T", "teszkbe", {}, {Value(false)}),
        sep(),
        form("Értékcsökkenés elszámolása", "É", "Éves értékcsökkenések elszámolása egyszerre, az összes eszközre", "",
             "teecsel"),
        form("Eszközlisták", "E", "Listák az eszközökről", "", "teszklik"),
        sep(),
        form("Leltári szám csere", "L", "", "", "teleltcs"),
        form("Beállítások", "B", "Tárgyi eszköz könyvelés beállításai", "", "tebeall"),
    })));

    // The toolkit's own edit and window commands. "Ismétlés" shows Ctrl+R as its key, which
    // "Adatok rendezése" receives: one key cannot run two bars.
    MenuItem redo = item("Ismétlés", "I", "Megismétli az utolsó parancsot vagy műveletet", "Ctrl+R", ActionKind::EditRedo);
    redo.key_elsewhere = true;
    pads.push_back(sub("Ablak", "b", "", {
        item("Visszavonás", "V", "Visszavonja az utolsó parancsot vagy műveletet", "Ctrl+Z", ActionKind::EditUndo),
        redo,
        sep(),
        item("Másol", "M", "A kijelölt részt a vágólapra másolja", "Ctrl+C", ActionKind::EditCopy),
        item("Kivág", "K", "A kijelölt részt kivágja és a vágólapra teszi", "Ctrl+X", ActionKind::EditCut),
        item("Beilleszt", "B", "Beilleszti a vágólap tartalmát", "Ctrl+V", ActionKind::EditPaste),
        item("Törlés", "T", "A kijelölt részt törli, a vágólapra nem teszi", "", ActionKind::EditClear),
        sep(),
        item("Ablakok elrendezése", "A", "Az ablakokat egymás mellé rendezi, hogy egyik se takarja a másikat", "", ActionKind::ArrangeAll),
    }));

    pads.push_back(sub("Segítség", "S", "", {
        form("Segítség", "S", "", "F1", "helpform"),
        item("Segítség nyomtatása", "y", "", "", ActionKind::HelpPrint),
        sep(),
        form("Névjegy", "N", "", "", "névjegy"),
    }));

    return pads;
}

}  // namespace

std::string year_form(YearBar bar, const years::Ev& ev) {
    const years::MenuUrlapok& m = ev.menu;
    switch (bar) {
        case YearBar::Partnerossz:
            return std::string(ev.partnerossz);
        case YearBar::AfaBevallas:
            return std::string(ev.afabevallas);
        case YearBar::Osszesito:
            return std::string(ev.afaosszesito);
        case YearBar::Beradatok:
            return std::string(m.beradatok);
        case YearBar::Cegtelefon:
            return std::string(m.cegtelefon);
        case YearBar::Reprezentacio:
            return std::string(m.reprezentacio);
        case YearBar::Alkalmazott:
            return std::string(ev.torzs);
        case YearBar::Statuszok:
            return std::string(ev.berstat);
        case YearBar::Jogcimek:
            return std::string(m.jogcimek);
        case YearBar::Berbeallitas:
            return std::string(ev.berbea);
        case YearBar::EgyszAdatok:
            return std::string(m.egysz_adatok);
        case YearBar::EgyszEves:
            return std::string(m.egysz_eves);
        case YearBar::CegautoSzamf:
            return std::string(m.cegauto_szamf);
        case YearBar::CegautoLista:
            return std::string(m.cegauto_lista);
        case YearBar::CegautoExport:
            return std::string(m.cegauto_export);
        case YearBar::NypAlkalmazott:
            return std::string(m.nyp_alkalmazott);
        case YearBar::NypEgyeni:
            return std::string(m.nyp_egyeni);
        case YearBar::Nyenyi:
            return std::string(m.nyenyi);
        case YearBar::BerosszIdoszak:
            return std::string(m.berossz_idoszak);
        case YearBar::BerosszHavi:
            return std::string(m.berossz_havi);
    }
    return "";
}

std::string monthly_declaration_form(const years::Ev& ev, bool producers) {
    if (ev.lista.empty()) return "";
    return std::string(ev.lista) + (producers ? "ost" : "");
}

std::string MenuItem::mnemonic_prompt() const {
    std::string p;
    for (char c : prompt) {
        p += c;
        if (c == '&') p += '&';  // a literal ampersand
    }
    if (hot.empty()) return p;
    size_t at = p.find(hot);
    if (at == std::string::npos) {
        // The hot key may be given in the other case ("Könyvelési év váltása", K).
        for (size_t i = 0; i < p.size() && at == std::string::npos; ++i)
            if (hot.size() == 1 && std::tolower(static_cast<unsigned char>(p[i])) ==
                                       std::tolower(static_cast<unsigned char>(hot[0])))
                at = i;
    }
    if (at == std::string::npos) return p;
    return p.substr(0, at) + "&" + p.substr(at);
}

const std::vector<MenuItem>& main_menu() {
    static const std::vector<MenuItem> menu = build();
    return menu;
}

namespace {

// The chain of items from a pad down to `item`; false when `item` is not below `level`.
bool path_to(const MenuItem* item, const std::vector<MenuItem>& level, std::vector<const MenuItem*>& path) {
    for (const MenuItem& m : level) {
        path.push_back(&m);
        if (&m == item || path_to(item, m.children, path)) return true;
        path.pop_back();
    }
    return false;
}

}  // namespace

bool menu_item_disabled(const MenuItem& item, const Globals& g) {
    std::vector<const MenuItem*> path;
    if (!path_to(&item, main_menu(), path)) return item.is_disabled(g);
    for (const MenuItem* m : path)
        if (m->is_disabled(g)) return true;
    return false;
}

const MenuItem* find_menu_item(const std::vector<std::string>& path) {
    const std::vector<MenuItem>* level = &main_menu();
    const MenuItem* found = nullptr;
    for (auto& name : path) {
        found = nullptr;
        for (auto& m : *level)
            if (!m.separator && m.prompt == name) {
                found = &m;
                break;
            }
        if (!found) return nullptr;
        level = &found->children;
    }
    return found;
}

std::string alkalmazottak_notice(int ev) {
    if (ev <= years::utolso_ev()) return "";
    return "A(z) " + std::to_string(ev) + ". évre az Alkalmazottak menü ebben a változatban nem érhető el (a bérszámfejtés " +
           std::to_string(years::utolso_ev()) + "-ig készült).";
}

std::string menu_notice(const Globals& g) {
    if (!g.has_client()) return "Nincs kiválasztott ügyfél: Alapadatok › Ügyfél választása.";
    if (!g.has_books()) return "Nincs kiválasztott könyvelési év: Alapadatok › Könyvelési év váltása.";
    return alkalmazottak_notice(g.ev);
}

std::string bar_form(const MenuItem& m, const years::Ev& ev) {
    switch (m.action) {
        case ActionKind::Form: return m.form;
        case ActionKind::YearForm: return year_form(m.year_bar, ev);
        case ActionKind::EmployeeRegister: return year_form(YearBar::Alkalmazott, ev);
        case ActionKind::MonthlyDecl: return monthly_declaration_form(ev, false);
        case ActionKind::ProducerDecl: return monthly_declaration_form(ev, true);
        default: return "";
    }
}

}  // namespace vexo::shell
