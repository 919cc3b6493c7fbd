/*
 * Describes the payroll month form of 2001 to 2014 as data: for a year or a form it returns a set
 * of pages made of rows of cells, and nothing here draws or computes. Small builders make the
 * cells, line and cells give them grid columns, page builders shared between years assemble the
 * rows, and the set functions put the pages of their years in order. The sets are built once, on
 * first use, and handed out as pointers to constant data. Names joined in loops go into a static
 * store, because the cells keep views and not strings.
 */
#include "payroll/month/berb_pages.h"

#include "payroll/month/berb_profile.h"
#include "platform/years/evtabla.h"

#include <array>
#include <cstdlib>
#include <map>
#include <string>

namespace vexo::payroll {

namespace {

using K = PageCell::Kind;

// Nine digits for the pay and income amounts, eight for the rest, which is the default of box and
// display. A row whose amount may outgrow eight digits has to name the wider mask itself.
constexpr std::string_view kAmount = "999 999 999";
constexpr std::string_view kAmount8 = "99 999 999";
// The payout split: cash or transfer may stand below zero by a net pay of eight digits.
constexpr std::string_view kAmount9 = "999 999 999";

// ---- the cells ----

PageCell label(std::string_view text, int column = -1, int span = 1) {
    // Column -1 means not placed yet: line or cells fills it in later, while a column given here
    // stays. The span matters to cells, which starts the next unplaced cell after it, and not to
    // line.
    PageCell c{.kind = K::Label, .text = text};
    c.column = column;
    c.span = span;
    return c;
}
// The defaults, eight digits and width 100, suit the contribution rows, so callers name a mask for
// days, codes and wider amounts. The name is taken as a view and must outlive the page set: a
// literal, or a string that went through keep.
PageCell box(std::string_view name, std::string_view mask = kAmount8, int width = 100) {
    return {.kind = K::Box, .name = name, .mask = mask, .width = width};
}
// Has the same defaults as box, so the two can change places without moving the layout. The same
// field may be a box in one year and a display in another: minjara is a box in 2010 and a display
// in 2012.
PageCell display(std::string_view name, std::string_view mask = kAmount8, int width = 100) {
    return {.kind = K::Display, .name = name, .mask = mask, .width = width};
}
PageCell rate(std::string_view name, std::string_view mask) { return display(name, mask, 60); }
// Callers follow this with a picker of the same name, so that both cells refer to one field. A
// code box whose picker has another name would break that pairing.
PageCell code(std::string_view name) { return box(name, "!!", 40); }
PageCell title(std::string_view name) { return display(name, "", 220); }
PageCell picker(std::string_view name) { return {.kind = K::Picker, .name = name}; }
PageCell button(std::string_view name, std::string_view text, std::string_view tooltip = {}) {
    return {.kind = K::Button, .name = name, .text = text, .tooltip = tooltip};
}
// Takes the cell by value and returns the changed copy, so it nests with at and the cell makers.
// The key is often the cell's own name; a key given to several cells, such as fund_buttons or
// oraoszto, ties their visibility together.
PageCell shown(PageCell c, std::string_view key) {
    c.shown = key;
    return c;
}
// Fixes the column, which line and cells then leave alone. This is how a column is skipped: with a
// box followed by at(rate, 3), line puts the box in 1 and the rate in 3, and 2 stays empty.
PageCell at(PageCell c, int column, int span = 1) {
    c.column = column;
    c.span = span;
    return c;
}

// ---- the rows ----

PageRow heading(std::string_view text) { return {{.kind = K::Heading, .text = text}}; }
// A caption, then the cells from column `first` on.
PageRow line(std::string_view caption, std::vector<PageCell> cells, int first = 1) {
    PageRow r{label(caption, 0)};
    for (size_t i = 0; i < cells.size(); ++i) {
        // The position in the list decides the column, and cells placed by hand count as positions
        // too. With first 1, two boxes and at(button, 4) give columns 1, 2 and 4, and an unplaced
        // fourth cell would get 4 as well. Spans are not considered, so a wide cell needs explicit
        // columns after it.
        if (cells[i].column < 0) cells[i].column = first + int(i);
        r.push_back(cells[i]);
    }
    return r;
}
// Lays out a row from column 0, an unplaced cell following the one before it with its span
// counted: after a label at 0 with span 2 the next cell gets 2. A cell placed by hand moves the
// counter as well, so what comes after it continues from there.
PageRow cells(std::vector<PageCell> cs) {
    int column = 0;
    for (PageCell& c : cs) {
        if (c.column < 0) c.column = column;
        column = c.column + c.span;
    }
    return cs;
}
// The first text gets column 0, the next 1, and so on. An empty text still takes its column, which
// keeps the heading over a caption or a picker blank without shifting the others.
PageRow headings(std::initializer_list<std::string_view> texts) {
    PageRow r;
    int c = 0;
    for (std::string_view t : texts) r.push_back(label(t, c++));
    return r;
}

// Appends at the end, so the order of the calls is the order of the rows on the page.
void add(std::vector<PageRow>& to, std::vector<PageRow> rows) {
    for (PageRow& r : rows) to.push_back(std::move(r));
}

// ---- the pages the years share ----

std::string& keep(std::string s) {
    // The names the loops build live as long as the page sets.
    static std::map<std::string, std::string> names;
    // When the string was built before, emplace gives back the entry already there, so a set built
    // again adds nothing. References into a std::map stay valid while it grows, which the views in
    // the cells depend on. The map is complete before the static page sets that fill it, so it is
    // also destroyed after them.
    return names.emplace(s, s).first->second;
}
// Adds the number without padding: n("lej", 2) is lej2. Fields numbered with two digits, such as
// jc01, are put together by hand on the 2013-2014 income page.
std::string_view n(std::string_view prefix, int i) { return keep(std::string(prefix) + std::to_string(i)); }

// The attendance page of 2009 to 2014. The day figures are displays, not boxes. The holiday
// caption is the one thing that varies: 2014 passes "Munkaszüneti nap:", the other years "Fizetett
// ünnep:".
PageSpec attendance(std::string_view holiday_caption) {
    PageSpec p{"p8", "&Jelenlétek", {}};
    add(p.rows, {heading("Jelenlétek összesítése"),
                 line("Ledolgozott nap:", {display("ledolgnap", "999")}),
                 line("Fizetett szabadság:", {display("nemtnap", "999")}),
                 line(holiday_caption, {display("fizunnepn", "999")}),
                 line("Betegszabadság:", {display("bszn", "999")}),
                 line("Biztosítás szünet.:", {display("tappenzn", "999")}),
                 line("Fizetett igazolt távollét:", {display("fizigtavn", "999")}),
                 line("Tárgyhavi munkanap:", {display("n7", "999")}),
                 line("Tárgyhavi fizetett ünnep:", {display("n8", "999")}),
                 heading("Távollétek részletezése"),
                 cells({label("Összes/Eddig felh./Tárgyhavi", 1, 3)})});
    // The three fields follow the heading above them: the total, what has been used so far, and
    // this month's days. The field bszn stands here and among the counts above, so one value
    // appears twice on the page.
    const std::pair<std::string_view, std::array<std::string_view, 3>> leave[] = {
        {"Alapszabadság:", {"alkalm.alapszab", "aszeddig", "alapszab"}},
        {"Gyermekek után járó szabadság:", {"alkalm.gyszab", "gyszeddig", "gyszab"}},
        {"Egyéb (rendkívüli) szabadság:", {"alkalm.rendszab", "rszeddig", "rendszab"}},
        {"Tanulmányi szabadság:", {"alkalm.tanszab", "tszeddig", "tanszab"}},
        {"Betegszabadság:", {"alkalm.betegszab", "bszeddig", "bszn"}},
    };
    for (const auto& [caption, f] : leave)
        p.rows.push_back(line(caption, {display(f[0], "999"), display(f[1], "999"), display(f[2], "999")}));
    p.rows.push_back(cells({label("Biztosítás szüneteltetése, vagy munkabérrel ellátatlanság:", 0, 4)}));
    // The periods take columns 0 to 2 and the note 3 to 7, side by side in one row. The note tells
    // the user under which menu the suspension periods are recorded and that their days cannot be
    // changed in the attendance.
    p.rows.push_back(cells({at({.kind = K::Periods}, 0, 3),
                            label("A kieső időket a számfejtés megkezdése előtt kell rögzíteni az\n"
                                  "\"Alkalmazottak => Béradatok => Kieső idő\" menüágon.\n"
                                  "A \"Jelenlétek\"-ben ezek a napok nem módosíthatóak.",
                                  3, 5)}));
    return p;
}

// The attendance page of the years to 2008: the counts of those years' codes and three pairs
// beside them (the calendar's work days and holidays, the year's paid leave and sick leave, named
// by `paid` and `sick`, with what the earlier months used); no leave table and no suspension
// periods.
PageSpec attendance_to_2008(std::string_view paid, std::string_view sick) {
    // The last two field names come from the caller because they differ by year: 2006 passes
    // alkalm.fizszab and berbeall.maxbsz, 2007 and 2008 pass n9 and n11. The use so far, aszeddig
    // and bszeddig, has the same name in those years and stands in column 2 beside them.
    PageSpec p{"p8", "&Jelenlétek", {}};
    add(p.rows, {heading("Jelenlétek összesítése"),
                 line("Ledolgozott nap:", {display("ledolgnap", "999")}),
                 line("Fizetett szabadság:", {display("nemtnap", "999")}),
                 line("Fizetett ünnep:", {display("fizunnepn", "999")}),
                 line("Betegszabadság:", {display("bszn", "999")}),
                 line("Táppénz:", {display("tappenzn", "999")}),
                 line("Fiz. nélküli szab.:", {display("fiznszabn", "999")}),
                 line("Fizetett igazolt távollét:", {display("fizigtavn", "999")}),
                 line("Igazolatlan távollét:", {display("ignelkuli", "999")}),
                 line("Tárgyhavi munkanapok / fizetett ünnepek:", {display("n7", "999"), display("n8", "999")}),
                 line("Havi fizetett szabadság / eddig felhasznált:", {display(paid, "999"), display("aszeddig", "999")}),
                 line("Betegszabadság / eddig felhasznált:", {display(sick, "999"), display("bszeddig", "999")})});
    return p;
}

// An income taxed apart (2004-2006, 2010-2014): its amount and rate, its tax on the row under it.
std::vector<PageRow> taxed_apart(std::string_view caption, std::string_view amount, std::string_view rate_name,
                                 std::string_view tax_caption, std::string_view tax) {
    // The amount stands in column 1 with its rate in 2, and the tax in column 1 under the amount.
    // The tax is a box like the amount, while the rate is a display.
    return {line(caption, {box(amount, kAmount), rate(rate_name, "99%")}), line(tax_caption, {box(tax, kAmount)})};
}

// Serves 2010 to 2014. The 2010 form appends its second-rate and rental rows to the returned page,
// so a row added at the end here would land in the middle of that year's page.
PageSpec separately_taxed() {
    PageSpec p{"p6", "K&ülön ad. jöv", {heading("Osztalék fizetés előző évi eredmény ill. eredménytartalék terhére")}};
    add(p.rows, taxed_apart("Osztalék fizetés:", "oa1", "oak1", "Osztalék adója:", "oado1"));
    p.rows.push_back(heading("Osztalék előleg"));
    add(p.rows, taxed_apart("Osztalék előleg:", "oea1", "oeak1", "Osztalék adója:", "oeado1"));
    p.rows.push_back(heading("Osztalék, ingatlan bérbeadás levont EHO-ja"));
    add(p.rows, taxed_apart("EHO alapja:", "oehoa", "oehok", "EHO értéke:", "oeho"));
    add(p.rows, {line("Osztalékká vált osztalékelőleg (-):", {box("ovoea", kAmount)}),
                 line("Osztalékel. megfizetett adója:", {box("ovoe", kAmount)})});
    return p;
}

// Three deduction slots of three rows: the code line, the beneficiary's name, and the address or
// account. The 2004-2005 form changes the caption of the returned page, and 2007-2009 changes
// tooltips and masks, finding the cells by kind and name prefix. Renaming a lej or lesz field here
// must be followed there.
PageSpec deductions() {
    PageSpec p{"p4", "Le&tiltás", {}};
    for (int i = 1; i <= 3; ++i) {
        // Columns are caption 0, code 1, picker 2, name 3 and amount 4. The ordinal text is built
        // at run time and goes through keep, since a view of the temporary would dangle once the
        // statement ends.
        PageRow r = cells({label(keep(std::to_string(i) + ".:"), 0), at(code(n("lej", i)), 1),
                           at(picker(n("lej", i)), 2), at(title(n("lejn", i)), 3), at(box(n("leo", i)), 4)});
        // Slots 1 and 2 have a percentage, lesz1 and lesz2, each with its own name as visibility
        // key. Slot 3 has none.
        if (i < 3) r.push_back(at(shown(display(n("lesz", i), "99.99%", 70), n("lesz", i)), 5));
        p.rows.push_back(r);
        p.rows.push_back(cells({label("Kedv. neve:", 3), at(box(n("levkedv", i), "", 260), 4, 3)}));
        p.rows.push_back(cells({label("Cím/szla.sz.:", 3), at(box(n("levkuld", i), "", 260), 4, 3)}));
    }
    // First column 4 puts the total under the amounts leo1 to leo3.
    p.rows.push_back(line("Levonás/Letiltás összesen:", {display("elev")}, 4));
    return p;
}

// The payout split; `account_first`: the bank account before the benefits in kind (2007-2009).
PageSpec payout(bool account_first = false) {
    // Cash and transfer are boxes and the benefits in kind a display. The last two rows are made
    // first and ordered afterwards, so the 2007-2009 form differs from the others in their order
    // and in nothing else.
    PageSpec p{"p5", "K&ifizetett bér", {}};
    add(p.rows, {line("Készpénzben kifizetendő bér:", {box("kpkifber", kAmount9)}),
                 line("Átutalt bér:", {box("atutber", kAmount9)})});
    PageRow benefits = line("Nem pénzbeni juttatás értéke:", {display("npber")});
    PageRow account = line("Bankszámlaszám:", {box("bszlasz", "")});
    add(p.rows, account_first ? std::vector<PageRow>{account, benefits} : std::vector<PageRow>{benefits, account});
    return p;
}

// The boxes of benefit line i (1-6: three cash lines, then three in kind): code, name, amount.
struct BenefitBoxes {
    std::string_view code, name, amount;
};
BenefitBoxes benefit_boxes(int i) {
    if (i <= 3) return {n("naj", i), n("najn", i), n("nao", i)};
    return {n("nnaj", i - 3), n("nnajn", i - 3), n("nnao", i - 3)};
}

// The benefit lines with their kind markers, and the totals.
void benefit_lines(PageSpec& p) {
    // The rows below have code 0, picker 1, name 2, amount 3 and marker 4. The empty texts keep
    // the amount's heading over column 3.
    p.rows.push_back(headings({"Jogcím", "", "", "összeg", ""}));
    for (int i = 1; i <= 6; ++i) {
        const auto [k, nm, am] = benefit_boxes(i);
        // The marker follows the split in benefit_boxes: npt1 to npt3 for cash and nnpt1 to nnpt3
        // for kind, so i = 4 gives nnpt1.
        const std::string_view fl = i <= 3 ? n("npt", i) : n("nnpt", i - 3);
        p.rows.push_back(cells({code(k), picker(k), title(nm), box(am), display(fl, "", 30)}));
    }
    // Totals start in column 3, under the amounts, and a rate falls into 4, under the markers.
    // Without a number, nao and nnao are the totals of the two groups; with one, as in nao1, they
    // are the amount of a line.
    add(p.rows, {line("Összesen (pénzbeli):", {display("nao")}, 3),
                 line("Összesen (természetbeni):", {display("nnao")}, 3),
                 line("SZJA alapja:", {display("atejado")}, 3),
                 line("Adóalap kiegészítés:", {display("aktejado"), rate("tejkieg", "99%")}, 3),
                 line("SZJA:", {display("tejado"), rate("tejadosz", "99%")}, 3)});
}

// Two pairs of base and charge with equal captions, one for the rate tejeho1 and one for tejeho2.
// Callers add them after benefit_lines for 2012 to 2014, while the 2011 page goes without them.
void health_on_benefits(PageSpec& p) {
    add(p.rows, {line("EHO alapja:", {display("abkeho")}, 3),
                 line("EHO", {display("bkeho"), rate("tejeho1", "99%")}, 3),
                 line("EHO alapja:", {display("abkeho2")}, 3),
                 line("EHO", {display("bkeho2"), rate("tejeho2", "99%")}, 3)});
}

// The name serves as the button's name and as its visibility key. Income pages pass elozo_jov and
// benefit pages elozo_jutt, so the two buttons can be shown independently.
PageRow copy_button(std::string_view name) {
    return cells({at(shown(button(name, "Előző hónap alapján"), name), 0, 3)});
}

// ---- the social contribution tax (2012-2014) and the tax of 2011-2014 ----

// The charges on the employer's page beside the social contribution tax.
std::vector<PageRow> social_tax_charges() {
    // The social contribution tax is kept in atbnyj and tbnyj, the fields captioned "TB jár.
    // (NyB):" on pages of earlier years, so their meaning depends on the year. Columns are base 1,
    // amount 2 and rate 3; the euszjn row has a number of days in place of the base and no rate.
    return {line("Szoc.hozzáj.adó:", {box("atbnyj"), box("tbnyj"), rate("tbnybsz", "99%")}),
            line("EHO:", {box("aeuhozz"), box("euhozz"), rate("ehoszaz", "99%")}),
            line("Mnyp.tagd.ki.:", {display("amakiego"), display("makiego"), rate("makiegsz", "99.9%")}),
            line("Eü-i sz.jár. (nap/Ft):", {box("euszjn", "99"), box("euszj")}),
            line("Korkedv.-b.jár.:", {box("kkbjara"), box("kkbjar"), rate("kkbjarsz", "99.99%")})};
}
// The START cards' allowances on that tax.
std::vector<PageRow> start_allowances() {
    // The caption number is one above the field number: "Start kedv. 1:" is start0 with the rate
    // st0sz, and "Start kedv. 3:" is start2. On the 2010 and 2011 pages caption 1 stands for
    // start1.
    return {line("Start kedv. 1:", {box("astart0"), box("start0"), rate("st0sz", "99%")}),
            line("Start kedv. 2:", {box("astart1"), box("start1"), rate("st1sz", "99%")}),
            line("Start kedv. 3:", {box("astart2"), box("start2"), rate("st2sz", "99%")})};
}
// A row of its own because its place differs: it follows the tmkedv row in 2012 and comes straight
// after the START rows in 2013-2014.
PageRow career_bridge() { return line("Karrierhíd kedv.:", {box("akhkedv"), box("khkedv"), rate("khsz", "99.9%")}); }
// The net-wage preservation allowance, its information button in `column`.
PageRow preservation(int column) {
    // Left unplaced, the button would fall into column 3. The 2012 page passes 4 to keep it out of
    // the percentage column, 2013 passes 3. The amounts are in amepjar and mepjar, which the 2010
    // and 2011 pages caption "TB munkae.p.j.:".
    return line("Nettó munkab. megőr. kedv.:",
                {box("amepjar"), box("mepjar"), at(shown(button("szocadoinf", "i", "Információ"), "szocadoinf"), column)});
}
// First column 2 puts the amount under the charges and not under their bases.
PageRow social_tax_payable() { return line("Fizetendő szociális hozzájárulási adó:", {display("szocado")}, 2); }

// The family tax allowance declared and applied, and the advance on the tax base left.
std::vector<PageRow> family_and_advance() {
    // Used by 2011 to 2014. It ends with the tax advance so that a caller can put a credit between
    // it and payable_tax, as 2011 does with adojovo.
    return {line("- Nyilatkozat szerinti összeg:", {box("csalkedvny")}),
            line("- Figyelembe vehető összeg:", {box("csalkedv")}), line("Adóelőleg alapja:", {display("szjaalap")}),
            line("SZJA előleg összege:", {box("szja")})};
}
std::vector<PageRow> payable_tax() {
    // The reduction is a box and the tax left to pay a display. On the pages to 2009 the field
    // szjacsok has a general caption for other tax reductions, so its label goes with the year.
    return {line("- Súlyos fogy. kedvezménye:", {box("szjacsok")}), line("Fizetendő SZJA:", {display("fizszja")})};
}

// ---- 2013-2014 ----

// `y2013`: the pages of 2013, else those of 2014.
PageSet set_2013_2014(bool y2013) {
    PageSet s;
    // The pages appear in the order they are pushed, which is not the order of their ids: p8 comes
    // first here and p5 last.
    s.pages.push_back(attendance(y2013 ? "Fizetett ünnep:" : "Munkaszüneti nap:"));

    PageSpec income{"p1", "J&övedelem", {}};
    income.rows.push_back(headings({"Jogcím", "", "", "óra", "nap", "jövedelem"}));
    for (int i = 1; i <= 10; ++i) {
        // Gives two digits: i = 1 makes jc01 and i = 10 makes jc10. Since nn lives for one pass of
        // the loop, the joined names go through keep.
        const std::string nn = (i < 10 ? "0" : "") + std::to_string(i);
        // Columns run on from 0: code, picker, name, hours 3, days 4, income 5. The hidden cell
        // after them holds the line's jovtip field without showing it.
        income.rows.push_back(cells({code(keep("jc" + nn)), picker(keep("jc" + nn)), title(keep("jcn" + nn)),
                                     box(keep("ora" + nn), "999", 50), box(keep("nap" + nn), "999", 50),
                                     box(keep("jov" + nn), kAmount), {.kind = K::Hidden, .name = keep("jovtip" + nn)}}));
    }
    income.rows.push_back(headings({"Jogcím", "", "", "bevétel", "költség", "ktg.nyil.", "jövedelem"}));
    for (int i = 11; i <= 12; ++i) {
        const std::string nn = std::to_string(i);
        income.rows.push_back(cells({code(keep("jc" + nn)), picker(keep("jc" + nn)), title(keep("jcn" + nn)),
                                     box(keep("bev" + nn), kAmount), box(keep("ktg" + nn), kAmount),
                                     box(keep("ktgtip" + nn), "9", 30), box(keep("jov" + nn), kAmount)}));
    }
    add(income.rows,
        {line("Rendszeres jöv.:", {display("rjo")}, 5), line("Nem rendsz. jöv.:", {display("kiegfiz")}, 5),
         line("Összes jövedelem:", {display("bruttober")}, 5), copy_button("elozo_jov"),
         cells({label("Távolléti díj (óra):", 0, 2), at(box("tavdijo", "999 999.99"), 2),
                at(shown(button("ctd", "i"), "ctd"), 3)}),
         cells({shown(label("Osztószám (ledolgozható óra):", 0, 2), "oraoszto"),
                at(shown(box("oraoszto", "999", 50), "oraoszto"), 2),
                at(shown(button("osztoszam_gomb", "Osztószám/Táv.díj módosítható"), "osztoszam_gomb"), 3, 3)})});
    s.pages.push_back(income);

    PageSpec benefits{"p3", "B&éren kívüli", {}};
    benefit_lines(benefits);
    health_on_benefits(benefits);
    benefits.rows.push_back(copy_button("elozo_jutt"));
    s.pages.push_back(benefits);

    PageSpec employee{"p2", "&Levont járulékok", {}};
    // 2013 shows the deducted contribution straight after the rate. 2014 puts the computed
    // contribution and the family allowance used before it, which moves the deducted amount from
    // column 3 to 5.
    if (y2013)
        employee.rows.push_back(headings({"", "Járulékalap", "%", "Járulék"}));
    else
        employee.rows.push_back(
            headings({"", "Járulékalap", "%", "Számított járulék", "Családi jár. kedv.", "Levont járulék"}));
    struct Row {
        std::string_view caption, base, rate, rate_mask, computed, used, deducted;
    };
    // One list serves both years. Empty computed and used names mark a contribution with no family
    // allowance cells. The names are written out because they cannot be derived from one another:
    // the cash row has amnyugj3p beside mnyugjar3p.
    const Row rows[] = {
        {"Nyugdíjjárulék:", "anyugjar", "nyjszaz", "99%", "amnyugjar", "mnyugjar", "nyugjar"},
        {"Eb. járulék (természetbeni):", "anyugjar3", "nyj3", "9.9%", "amnyugjar3", "mnyugjar3", "nyugjar3"},
        {"Eb. járulék (pénzbeni):", "anyugjar3p", "nyj3p", "9.9%", "amnyugj3p", "mnyugjar3p", "nyugjar3p"},
        {"Munkaerő-piaci járulék:", "aemepjar", "mepijsz", "9.9%", {}, {}, "emepjar"},
        {"Önkéntes nyp-i befiz.:", "anyugjarm", "mnypszaz", "9.9%", {}, {}, "nyugjarm"},
        {"Munkavállalói tagdíjkiegészítés:", "amvkiego", "mvkiegsz", "99.9%", {}, {}, "mvkiego"},
    };
    for (const Row& r : rows) {
        // Caption 0, base 1 and rate 2 are the same in both years. The rate mnypszaz gets its own
        // name as visibility key, while the other rates have no key.
        PageRow row{label(r.caption, 0), at(box(r.base), 1),
                    at(r.rate == "mnypszaz" ? shown(rate(r.rate, r.rate_mask), "mnypszaz") : rate(r.rate, r.rate_mask), 2)};
        if (y2013) {
            row.push_back(at(box(r.deducted), 3));
        } else {
            // Explicit columns keep the deducted amount in 5 when the two cells before it are left
            // out. Placed by order, it would slide to 3, under the heading of the computed
            // contribution.
            if (!r.computed.empty()) row.push_back(at(box(r.computed), 3));
            if (!r.used.empty()) row.push_back(at(box(r.used), 4));
            row.push_back(at(box(r.deducted), 5));
        }
        // The fund's code goes one column past the deducted amount: 4 in 2013, 6 in 2014. The test
        // is on the base field, so it touches the voluntary fund's row alone.
        if (r.base == "anyugjarm") row.push_back(at(shown(display("onkmnykod", "", 60), "onkmnykod"), y2013 ? 4 : 6));
        employee.rows.push_back(row);
    }
    add(employee.rows, {line("Járulékalap:", {display("jara")}), line("Minimum járulékalap:", {display("minjara")})});
    // On the 2010 page memepjar is the employer-paid amount beside the labour-market contribution;
    // here the same field is captioned as the family contribution allowance. Code that reads it
    // has to know the year.
    if (!y2013) employee.rows.push_back(line("A családi járulékkedvezmény összege:", {display("memepjar")}));
    employee.rows.push_back(line("Levont járulékok:", {display("levj")}));
    s.pages.push_back(employee);

    PageSpec employer{"p7", "M&unkaadó járulékai", {headings({"", "Járulékalap", "Járulék", "%"})}};
    add(employer.rows, social_tax_charges());
    // The second row of headings renames columns 1 and 2 for the allowances that follow, so a new
    // charge belongs above it and a new allowance below. The kata row has an amount without base
    // or rate, in column 1.
    add(employer.rows, {line("Szakképzési h.j.:", {box("amvalljar"), box("mvalljar"), rate("szkj", "99.99%")}),
                        line("Kisadózók tételes adója (KATA):", {box("kata")}), headings({"", "Kedv. alap", "Kedvezmény", "%"})});
    add(employer.rows, start_allowances());
    // The two rows captioned "Kedvezmény:" use armkedv with rmkedv and arbkedv with rbkedv, which
    // on the 2012 page are the part-time and the rehabilitation card allowances. Here their rates
    // are szaksz1 and szaksz2, and the row above shows the kind through szakedvkod and szakedvnev.
    add(employer.rows, {career_bridge(), line("Kedvezmény típusa:", {display("szakedvkod", ""), display("szakedvnev", "")}),
                        line("Kedvezmény:", {box("armkedv"), box("rmkedv"), rate("szaksz1", "99.9%")}),
                        line("Kedvezmény:", {box("arbkedv"), box("rbkedv"), rate("szaksz2", "99.9%")})});
    if (y2013) employer.rows.push_back(preservation(3));
    add(employer.rows, {social_tax_payable(), line("Munkáltató járulékai:", {display("mujaro")}, 2)});
    s.pages.push_back(employer);

    PageSpec tax{"p9", "SZJA", {}};
    tax.rows.push_back(line("Összevont adóalap:", {display("ovadoalap")}));
    add(tax.rows, family_and_advance());
    add(tax.rows, payable_tax());
    s.pages.push_back(tax);
    s.pages.push_back(separately_taxed());
    s.pages.push_back(deductions());
    s.pages.push_back(payout());

    // No other set fills the list of buttons. Both years have the import; the second button is the
    // compensation of absence pay in 2013 and the correction of the working-time frame in 2014.
    s.buttons.push_back({"importalas", "&Importálás"});
    if (y2013)
        s.buttons.push_back({"kompenzacio", "T&ávolléti díj komp."});
    else
        s.buttons.push_back({"mkeret", "M&unkaidőkeret korrekció"});
    return s;
}

// The income page's pay of the days and its regular and non-regular lines on the record (2007-2012).
PageSpec record_income_lines() {
    // Amounts stand in column 3, because a title line fills 0 to 2 with code, picker and name. The
    // page is returned without the closing totals, since 2011-2012 put more rows between kiegfiz
    // and the gross than 2007-2010.
    PageSpec income{"p1", "J&övedelem", {}};
    add(income.rows, {heading("Rendszeres jövedelem"), line("Rendszeres jövedelem:", {box("alapber", kAmount)}, 3),
                      line("Fizetett szab./Fiz. ünnep:", {box("fizunnep", kAmount)}, 3),
                      line("Betegszabadság:", {box("bsz", kAmount)}, 3)});
    for (int i = 1; i <= 3; ++i)
        income.rows.push_back(cells({code(n("ej", i)), picker(n("ej", i)), title(n("ejn", i)), box(n("eo", i), kAmount)}));
    add(income.rows, {line("Rendszeres jöv. összesen:", {display("rjo")}, 3), heading("Nem rendszeres jövedelem")});
    for (int i = 1; i <= 3; ++i)
        income.rows.push_back(cells({code(n("nj", i)), picker(n("nj", i)), title(n("njn", i)), box(n("no", i), kAmount)}));
    return income;
}

// The income page of 2007-2010: the lines on the record, the gross under them.
PageSpec record_income_page() {
    PageSpec income = record_income_lines();
    // The sum of the non-regular lines, the gross and the copy button close the page. 2011-2012
    // add their own ending to record_income_lines because the independent activity has to stand
    // between the first two.
    add(income.rows, {line("Egyéb kieg. jöv. összesen:", {display("kiegfiz")}, 3),
                      line("Bruttó bér:", {display("bruttober")}, 3), copy_button("elozo_jov")});
    return income;
}

// ---- 2011-2012 ----

// `y2011`: the pages of 2011, else those of 2012.
PageSet set_2011_2012(bool y2011) {
    PageSet s;
    s.pages.push_back(attendance("Fizetett ünnep:"));

    PageSpec income = record_income_lines();
    // The independent activity is one title line followed by a row for each figure. Its name field
    // is otjm1, which does not follow the pattern of ej1 and ejn1. Revenue otb1 and cost otk1 are
    // boxes, and the taxable income otj1 is a display.
    add(income.rows,
        {line("Egyéb kieg. jöv. összesen:", {display("kiegfiz")}, 3),
         heading("Önálló tevékenységre tekintettel kifizetett összeg"),
         cells({code("otjc1"), picker("otjc1"), title("otjm1")}), line("Költség nyil.:", {box("otny1", "9", 30)}, 3),
         line("Bevétel:", {box("otb1", kAmount)}, 3), line("Elszámolható költség:", {box("otk1", kAmount)}, 3),
         line("Adóköteles jövedelem:", {display("otj1", kAmount)}, 3),
         line("Összes jövedelem:", {display("bruttober")}, 3), copy_button("elozo_jov")});
    s.pages.push_back(income);

    PageSpec benefits{"p3", "B&éren kívüli", {heading("Béren kívüli juttatások")}};
    benefit_lines(benefits);
    // 2012 shows the health contribution on benefits below the income tax on them; the 2011 page
    // has the income tax rows alone.
    if (!y2011) health_on_benefits(benefits);
    benefits.rows.push_back(copy_button("elozo_jutt"));
    s.pages.push_back(benefits);

    PageSpec employee{"p2", "&Levont járulékok", {headings({"", "Járulékalap", "Járulék", "%"})}};
    // Columns are base 1, amount 2 and rate 3, with a fourth cell where a row needs one: the
    // ceiling button, or a fund's code shown under its own key. The first two rates are the fields
    // text3 and text4, as in 2010, where 2013-2014 have nyjszaz for the pension rate.
    add(employee.rows,
        {line("Nyugdíjjárulék:", {box("anyugjar"), box("nyugjar"), rate("text3", "99%"),
                                   button("c_jarinf", "i", "Nyugdíjjárulék fizetés felső határa")}),
         line("Magánnyp-i tagdíj:", {box("anyugjar2"), box("nyugjar2"), rate("text4", "99%"),
                                     shown(display("mnykod", "", 60), "mnykod")}),
         line("Eb. járulék (természetbeni):", {box("anyugjar3"), box("nyugjar3"), rate("nyj3", "9.9%")}),
         line("Eb. járulék (pénzbeni):", {box("anyugjar3p"), box("nyugjar3p"), rate("nyj3p", "9.9%")}),
         line("Munkaerő-piaci járulék:", {box("aemepjar"), box("emepjar"), rate("mepijsz", "9.9%")}),
         line("Önkéntes nyp-i befiz.:", {box("anyugjarm"), box("nyugjarm"), shown(rate("mnypszaz", "9.9%"), "mnypszaz"),
                                         shown(display("onkmnykod", "", 60), "onkmnykod")}),
         line("Munkavállalói tagdíjkiegészítés:", {box("amvkiego"), box("mvkiego"), rate("mvkiegsz", "99.9%")}),
         line("Járulékalap:", {display("jara")})});
    if (!y2011) employee.rows.push_back(line("Minimum járulékalap:", {display("minjara")}));
    employee.rows.push_back(line("Levont járulékok:", {display("levj")}));
    // The buttons move an amount between the private fund's fee and the pension contribution, one
    // in each direction. They share the key fund_buttons and so appear as a pair, in columns 0-1
    // and 2-4.
    if (y2011)
        employee.rows.push_back(
            cells({at(shown(button("tagdij_nyj", "Tagdíj áthelyezése nyugdíjjárulékba"), "fund_buttons"), 0, 2),
                   at(shown(button("nyj_tagdij", "Nyugdíjjárulék áthelyezése tagdíjba"), "fund_buttons"), 2, 3)}));
    s.pages.push_back(employee);

    PageSpec employer{"p7", "M&unkaadó járulékai", {headings({"", "Járulékalap", "Járulék", "%"})}};
    // 2011 still lists the TB contributions row by row, with rates from berbeall fields. From 2012
    // the social contribution tax stands in their place, with its allowances listed below the
    // charges.
    if (y2011) {
        add(employer.rows,
            {line("EHO:", {box("aeuhozz"), box("euhozz"), rate("ehoszaz", "99%")}),
             line("TB munkae.p.j.:", {box("amepjar"), box("mepjar"), rate("berbeall.tbmepijsz", "9.9%")}),
             line("TB jár. (NyB):", {box("atbnyj"), box("tbnyj"), rate("berbeall.tbnyb", "99%")}),
             line("TB Eb.j. term.:", {box("atbebt"), box("tbebt"), rate("berbeall.tbebt", "9.9%")}),
             line("TB Eb.j. pénzb.:", {box("atbebp"), box("tbebp"), rate("berbeall.tbebp", "9.9%")}),
             line("Mnyp.tagd.ki.:", {display("amakiego"), display("makiego"), rate("makiegsz", "99.9%")}),
             line("Korkedv.-b.jár.:", {box("kkbjara"), box("kkbjar"), rate("kkbjarsz", "99.99%")}),
             line("Eü-i sz.jár. (nap/Ft):", {box("euszjn", "99"), box("euszj")}), heading("START PROGRAM"),
             line("Kedv. jár. 1:", {box("astart1"), box("start1"), rate("st1sz", "99%")}),
             line("Kedv. jár. 2:", {box("astart2"), box("start2"), rate("st2sz", "99%")}),
             line("Kedv. jár. extra:", {box("astart0"), at(rate("text4", "99%"), 3)}), heading("TARTÓS ÁLLÁSKERESŐ"),
             line("Kedvezmény alapja:", {box("tmkedva")})});
    } else {
        // Built apart because its caption cell needs a second text. line puts the caption first,
        // so rehab[0] is that label; a cell put before it would receive the text instead.
        PageRow rehab = line("Rehab.kártya kedv.:", {box("arbkedv"), box("rbkedv"), rate("rbsz", "99%")});
        rehab[0].member_text = "EV/Társas váll.kedv.";
        add(employer.rows, social_tax_charges());
        // From here columns 1 and 2 are the base and the amount of an allowance. preservation gets
        // column 4 because column 3 holds the percentages of the rows that follow.
        add(employer.rows, {headings({"", "Kedv. alap", "Kedvezmény", "%"}), preservation(4)});
        add(employer.rows, start_allowances());
        add(employer.rows, {line("Tartós munkan.kedv.:", {box("tmkedva"), box("tmkedv"), rate("tmkedvsz", "99%")}),
                            career_bridge(),
                            line("Részmunkaid. kedv.:", {box("armkedv"), box("rmkedv"), rate("rmsz", "99%")}), rehab,
                            social_tax_payable()});
    }
    employer.rows.push_back(line("Munkáltató járulékai:", {display("mujaro")}, 2));
    s.pages.push_back(employer);

    PageSpec tax{"p9", "SZJA", {}};
    // Two sums are shown: ovadoalap before the supplement to the tax base and ovadoalap2 after it.
    add(tax.rows, {line("Összevont adóalapba tartozó jövedelmek:", {display("ovadoalap")}),
                   line("Adóalap kiegészítés (27%):", {display("adoakieg")})});
    if (!y2011) tax.rows.push_back(line("Adóalap kiegészítés alapja:", {display("aaakieg")}));
    // The family allowance caption has to be the last row added here, since the first two rows of
    // family_and_advance, the declared and the applied amount, belong under it.
    add(tax.rows, {line("Összevont adóalap:", {display("ovadoalap2")}), cells({label("- Családi adóalap kedvezmény:", 0, 2)})});
    add(tax.rows, family_and_advance());
    // Has to stand between the advance and the payable tax. In 2011 the credit has its amount in
    // column 1 and a check box in 2; 2012 has no such row.
    if (y2011) tax.rows.push_back(line("- Adójóváírás:", {box("adojovo"), {.kind = K::Check, .name = "adojov"}}));
    add(tax.rows, payable_tax());
    s.pages.push_back(tax);
    s.pages.push_back(separately_taxed());
    s.pages.push_back(deductions());
    s.pages.push_back(payout());
    return s;
}

// ---- 2004-2006 ----

// The fifteen pay-title lines of one group: code, picker, name, amount.
void title_lines(PageSpec& p, std::string_view code_prefix, std::string_view name_prefix,
                 std::string_view amount_prefix, std::string_view mask = kAmount8) {
    // The loop runs from 1 to 3, so the prefixes nnaj, nnajn and nnao give nnaj1 to nnaj3 with
    // their names and amounts. The amount lands in column 3. The income page passes the wider
    // mask, and free_page keeps the default.
    for (int i = 1; i <= 3; ++i)
        p.rows.push_back(cells({code(n(code_prefix, i)), picker(n(code_prefix, i)), title(n(name_prefix, i)),
                                box(n(amount_prefix, i), mask)}));
}

// "Jövedelem": the pay of the days, the regular and non-regular lines, the gross.
PageSpec income_page() {
    // Used for 2004 to 2006. The fields are those of record_income_page, but the three rows of day
    // pay stand above the first heading, which here introduces the title lines.
    PageSpec income{"p1", "J&övedelem", {}};
    add(income.rows, {line("Rendszeres jövedelem:", {box("alapber", kAmount)}, 3),
                      line("Fizetett szab./Fiz. ünnep:", {box("fizunnep", kAmount)}, 3),
                      line("Betegszabadság:", {box("bsz", kAmount)}, 3), heading("Rendszeres jövedelem")});
    title_lines(income, "ej", "ejn", "eo", kAmount);
    add(income.rows, {line("Rendszeres jöv. összesen:", {display("rjo")}, 3), heading("Nem rendszeres jövedelem")});
    title_lines(income, "nj", "njn", "no", kAmount);
    add(income.rows, {line("Egyéb kieg. jöv. összesen:", {display("kiegfiz")}, 3),
                      line("Bruttó bér:", {display("bruttober")}, 3), copy_button("elozo_jov")});
    return income;
}

// "Nem adóköt. kif.": the cash and in-kind lines.
PageSpec free_page(std::string_view caption) {
    // The cash and the in-kind block are built alike, each followed by its total. The caption
    // comes from the caller because 2004-2005 and 2006 put the ampersand before different letters.
    PageSpec free{"p3", caption, {heading("Nem adóköteles pénzbeni kifizetések")}};
    title_lines(free, "naj", "najn", "nao");
    add(free.rows, {line("Nem adóköteles összesen:", {display("nao")}, 3),
                    heading("Nem adóköteles nem pénzbeni kifizetések")});
    title_lines(free, "nnaj", "nnajn", "nnao");
    add(free.rows, {line("Nem pénzbeni kif. összesen:", {display("nnao")}, 3), copy_button("elozo_jutt")});
    return free;
}

// The contribution rows of 2004-2006: the caption, the base and the amount, the rate.
struct Charge {
    std::string_view caption, base, amount, rate, mask;
};
// The base is the key of the row and must be unique, since the lookup stops at the first match. A
// row listed here appears on a page when that page's list names its base. One rate may serve
// several rows: berbeall.valljar stands with alevvallj and with aktgvallj.
constexpr Charge kCharges0406[] = {
    {"Nyugdíjjárulék:", "anyugjar", "nyugjar", "text3", "99.9%"},
    {"Magánnyugdíjpénztári tagdíj:", "anyugjar2", "nyugjar2", "text4", "99.9%"},
    {"Eb. járulék (természetbeni):", "anyugjar3", "nyugjar3", "nyj3", "99.9%"},
    {"Eb. járulék (pénzbeni):", "anyugjar3p", "nyugjar3p", "nyj3p", "99.9%"},
    {"Munkavállalói járulék:", "amvalljar", "mvalljar", "berbeall.mvj", "99.9%"},
    {"Önkéntes nyugdíjpénztári befiz.:", "anyugjarm", "nyugjarm", "mnypszaz", "99.9%"},
    {"Munkavállalói tagdíjkiegészítés:", "amvkiego", "mvkiego", "mvkiegsz", "99.9%"},
    {"Levonható vállalkozói járulék:", "alevvallj", "levvalljar", "berbeall.valljar", "99.9%"},
    {"TB jár. (NyB):", "atbnyj", "tbnyj", "berbeall.tbnyb", "99%"},
    {"TB jár. (EB):", "atbeb", "tbeb", "berbeall.tbeb", "99%"},
    {"TB Eb.j. term.:", "atbebt", "tbebt", "berbeall.tbebt", "99%"},
    {"TB Eb.j. pénzb.:", "atbebp", "tbebp", "berbeall.tbebp", "99%"},
    {"Baleseti jár.:", "aebjar", "ebjar", "berbeall.bj", "9.9%"},
    {"Eü-i szolg. jár.:", "aeuszj", "euszj", "berbeall.euszolgjar", "99%"},
    {"Munkaadói j.:", "amadjar", "madjar", "berbeall.madoi", "9.9%"},
    {"Mnyp.tagd.ki.:", "amakiego", "makiego", "makiegsz", "99.9%"},
    {"Ktg. váll. jár.:", "aktgvallj", "ktgvalljar", "berbeall.valljar", "99.9%"},
    {"Jár. 1. évben:", "astart1", "start1", "berbeall.start1sz", "99%"},
    {"Jár. 2. évben:", "astart2", "start2", "berbeall.start2sz", "99%"},
};

// The row of the contribution with base `base`, then `beside`; the voluntary fund's rate shows
// only where the employee pays one.
PageRow charge_0406(std::string_view base, std::vector<PageCell> beside = {}) {
    for (const Charge& c : kCharges0406) {
        // The whole name is compared, so anyugjar does not catch anyugjar2 or anyugjar3p.
        if (c.base != base) continue;
        PageCell r = rate(c.rate, c.mask);
        if (c.rate == "mnypszaz") r = shown(r, "mnypszaz");
        std::vector<PageCell> cs = {box(c.base), box(c.amount), r};
        // The extra cells come after base 1, amount 2 and rate 3 and so start in column 4, where
        // the 2006 page has its heading for the contributions paid by the employer.
        cs.insert(cs.end(), beside.begin(), beside.end());
        return line(c.caption, cs);
    }
    // Reached while the sets are built, which happens at the first lookup by year, whichever year
    // is asked. A misspelled base therefore ends the program then and not when its own page is
    // opened.
    std::abort();  // a row the table lacks is a fault of the page list
}
// The rows come in the order of the argument, not of the table, so a page sets its own order. A
// row that needs cells beside it has to be made with charge_0406 directly.
std::vector<PageRow> charges_0406(std::initializer_list<std::string_view> bases) {
    std::vector<PageRow> rows;
    for (std::string_view b : bases) rows.push_back(charge_0406(b));
    return rows;
}

// Used on the pages of 2004 to 2006. The pages of 2007 to 2012 write the same c_jarinf button in
// place, so a change of its text has to be made there as well.
PageCell ceiling_info() { return button("c_jarinf", "i", "Nyugdíjjárulék fizetés felső határa"); }

// "Külön ad. jöv." of 2004-2006; 2006 has the third dividend rate, the second advance rate and the
// health contribution deducted from advances and rentals.
PageSpec separate_0406(bool y2006) {
    PageSpec p{"p6", y2006 ? "K&ülön ad. jöv." : "Külön adózó jöv.",
               {heading("Osztalék fizetés előző évi eredmény ill. eredménytartalék terhére")}};
    // The rates on this page are berbeall fields, where separately_taxed has oak1, oeak1 and oehok
    // without the prefix. A call adds two rows, so an extra rate in 2006 makes the page longer by
    // two.
    add(p.rows, taxed_apart("Osztalék fizetés:", "oa1", "berbeall.oak1", "Osztalék adója:", "oado1"));
    add(p.rows, taxed_apart("Osztalék fizetés:", "oa2", "berbeall.oak2", "Osztalék adója:", "oado2"));
    if (y2006) add(p.rows, taxed_apart("Osztalék fizetés:", "oa3", "berbeall.oak3", "Osztalék adója:", "oado3"));
    p.rows.push_back(heading("Osztalék előleg"));
    add(p.rows, taxed_apart("Osztalék előleg:", "oea1", "berbeall.oeak1", "Osztalék adója:", "oeado1"));
    if (y2006) add(p.rows, taxed_apart("Osztalék előleg:", "oea2", "berbeall.oeak2", "Osztalék adója:", "oeado2"));
    p.rows.push_back(heading("Ingatlan bérbeadás"));
    add(p.rows, taxed_apart("Ingatlan bérbeadásból sz. jöv.:", "inga", "berbeall.ingak", "Ing. bérbeadás adója:", "ingado"));
    if (y2006) {
        p.rows.push_back(heading("Osztalékelőleg, ingatlan bérbeadás levont EHO-ja"));
        add(p.rows, taxed_apart("EHO alapja:", "oehoa", "berbeall.oehok", "EHO értéke:", "oeho"));
    }
    return p;
}

PageSet set_2006() {
    PageSet s;
    // The 2004-2005 form has no such page and shows day counts in the header above its pages.
    s.pages.push_back(attendance_to_2008("alkalm.fizszab", "berbeall.maxbsz"));
    s.pages.push_back(income_page());
    s.pages.push_back(free_page("Nem &adóköt. kif."));

    // The employer-paid rows of the minimum base beside the employee's.
    PageSpec employee{"p2", "&Levont járulékok",
                      {headings({"", "Járulékalap", "Járulék", "%", "Munkáltató által fizetett járulékok"})}};
    // The employer-paid pair lands in columns 4 and 5 and the ceiling button in 6. The base beside
    // anyugjar3p is amnyugj3p, a shorter name than the pattern of the other three suggests.
    add(employee.rows, {charge_0406("anyugjar", {box("amnyugjar"), box("mnyugjar"), ceiling_info()}),
                        charge_0406("anyugjar2", {box("amnyugjar2"), box("mnyugjar2")}),
                        charge_0406("anyugjar3", {box("amnyugjar3"), box("mnyugjar3")}),
                        charge_0406("anyugjar3p", {box("amnyugj3p"), box("mnyugjar3p")})});
    // These four have no employer-paid cells beside them, so the plain list is enough.
    add(employee.rows, charges_0406({"amvalljar", "anyugjarm", "amvkiego", "alevvallj"}));
    add(employee.rows, {line("Levont járulékok:", {display("levj")}), line("Munkáltató által fiz.:", {display("mlevj")}),
                        line("Járulékköteles jövedelem:", {display("jara")}), line("Min. járulékalap:", {box("minjara")})});
    s.pages.push_back(employee);

    PageSpec employer{"p7", "M&unkaadó járulékai", {headings({"", "Járulékalap", "Járulék", "%"})}};
    add(employer.rows,
        charges_0406({"atbnyj", "atbeb", "atbebt", "atbebp", "aebjar", "aeuszj", "amadjar", "amakiego", "aktgvallj"}));
    // The health contribution has a number of days in column 1 and the amount in 2, with no rate,
    // so it does not fit the shape of the charge table and is written out here.
    add(employer.rows, {line("EHO (nap/Ft):", {box("euhozzn", "99"), box("euhozz")}), heading("START PROGRAM")});
    add(employer.rows, charges_0406({"astart1", "astart2"}));
    employer.rows.push_back(line("Munkáltató járulékai:", {display("mujaro")}, 2));
    s.pages.push_back(employer);

    PageSpec tax{"p9", "SZJA", {}};
    // A credit with a check box has the check in column 1 and the amount in 2. The reductions and
    // the payable tax therefore start in column 2, in line with those amounts, while the tax base
    // and the tax stay in 1.
    add(tax.rows, {line("SZJA alap:", {display("szjaalap")}), line("SZJA összege:", {box("szja")}),
                   line("- Adójóváírás:", {{.kind = K::Check, .name = "adojov"}, box("adojovo")}),
                   line("- Kiegészítő adójóváírás:", {{.kind = K::Check, .name = "kadojov"}, box("kadojovo")}),
                   line("- Mnyp-i tagdíj kieg. adókedv.:", {box("mnyj25")}, 2),
                   line("- Családi kedvezmény:", {box("csalkedv")}, 2),
                   line("- Egyéb SZJA csökkentő tétel:", {box("szjacsok")}, 2),
                   line("Fizetendő SZJA:", {display("fizszja")}, 2)});
    s.pages.push_back(tax);
    s.pages.push_back(separate_0406(true));
    s.pages.push_back(deductions());
    s.pages.push_back(payout());
    return s;
}

// ---- 2004-2005 ----

// Seven pages; the day counts stand above them. The contribution pages are 2006's rows without
// the employer-paid ones, the tax on the employee's page.
PageSet set_2004() {
    PageSet s;
    // No other set fills the header. Cells are placed from left to right, so in the first two rows
    // captions have even columns and counts odd ones. The third row puts two displays after a
    // caption, so its columns do not match those above it.
    s.header = {
        cells({label("Ledolgozott nap:"), display("ledolgnap", "99"), label("Fizetett szab.:"), display("nemtnap", "99"),
               label("Fizetett ünnep:"), display("fizunnepn", "99"), label("Fiz. igazolt táv.:"),
               display("fizigtavn", "99")}),
        cells({label("Betegszabadság:"), display("bszn", "99"), label("Táppénz:"), display("tappenzn", "99"),
               label("Fiz. nélküli szab.:"), display("fiznszabn", "99")}),
        cells({label("Tárgyhavi munkanapok/fiz. ünnep:"), display("n7", "99"), display("n8", "99"),
               label("Fizetett szab. / eddig felhasznált:"), display("alkalm.fizszab", "999"),
               display("aszeddig", "999"), label("Betegszab. / eddig felhasznált:"),
               display("berbeall.maxbsz", "999"), display("bszeddig", "999")}),
    };

    s.pages.push_back(income_page());

    PageSpec employee{"p2", "&Levont adók, járulékok", {headings({"", "Járulékalap", "Járulék", "%"})}};
    // The row comes from the shared table, whose caption names the in-kind part. These years have
    // no separate cash row, so the caption, the first cell of the row, is replaced by one for the
    // whole contribution.
    PageRow health = charge_0406("anyugjar3");
    health[0].text = "Egészségbiztosítási járulék:";
    add(employee.rows, {charge_0406("anyugjar", {ceiling_info()}), charge_0406("anyugjar2"), charge_0406("amvkiego"), health});
    add(employee.rows, charges_0406({"amvalljar", "anyugjarm", "alevvallj"}));
    // The field jara stays on the page as a hidden cell instead of a visible row. Amounts stand in
    // column 2: a credit has its check box in 1, and the other rows pass first column 2.
    add(employee.rows,
        {line("Levont járulékok:", {display("levj")}, 2), cells({{.kind = K::Hidden, .name = "jara", .mask = kAmount8}}),
         line("SZJA alap:", {display("szjaalap")}, 2), line("SZJA összege:", {box("szja")}, 2),
         line("- Adójóváírás:", {{.kind = K::Check, .name = "adojov"}, box("adojovo")}),
         line("- Kieg. adójóv.:", {{.kind = K::Check, .name = "kadojov"}, box("kadojovo")}),
         line("- Mnyp. t.kieg. a.k.:", {box("mnyj25")}, 2), line("- Önk.nyp.adókedv.:", {box("nyj25")}, 2),
         line("- Családi kedv.:", {box("csalkedv")}, 2), line("- Egyéb SZJA cs.:", {box("szjacsok")}, 2),
         line("Fizetendő SZJA:", {display("fizszja")}, 2)});
    s.pages.push_back(employee);

    PageSpec employer{"p7", "Munkaadó járulékai", {headings({"", "Járulékalap", "Járulék", "%"})}};
    add(employer.rows, charges_0406({"atbeb", "atbnyj", "aebjar", "amadjar", "amakiego", "aktgvallj"}));
    // The START rows follow the employer's total here, under a repeated row of headings. On the
    // 2006 page they stand above the total.
    add(employer.rows, {line("EHO (nap/Ft):", {box("euhozzn", "99"), box("euhozz")}),
                        line("Munkáltató járulékai:", {display("mujaro")}, 2), heading("START PROGRAM"),
                        headings({"", "Járulékalap", "Járulék", "%"})});
    add(employer.rows, charges_0406({"astart1", "astart2"}));
    s.pages.push_back(employer);

    s.pages.push_back(free_page("&Nem adóköt. kif."));

    // deductions returns a fresh page, so the new caption does not reach the other years.
    PageSpec deducted = deductions();
    deducted.caption = "&Levonás/Letiltás";
    s.pages.push_back(deducted);
    s.pages.push_back(separate_0406(false));
    s.pages.push_back(payout());
    return s;
}

// ---- 2010 ----

// The form of 2010; with `leavers`, that of the employees who left from 1 to 10 January, whose
// contribution pages carry the rows of 2009 (the employee contribution, the entrepreneur's
// contribution, the employer's contribution, the reduced band, the flat health contribution) in
// place of the labour-market and percentage EHO rows.
PageSet set_2010(bool leavers) {
    PageSet s;
    // The two forms share the attendance, income, deduction and payout pages. On the other pages
    // the flag changes rows or captions.
    s.pages.push_back(attendance("Fizetett ünnep:"));

    s.pages.push_back(record_income_page());

    // The benefit lines without kind markers: the tax on benefits is the page's only charge.
    PageSpec benefits{"p3", leavers ? "Béren kívüli" : "B&éren kívüli", {heading("Pénzbeli béren kívüli juttatások")}};
    for (int i = 1; i <= 6; ++i) {
        if (i == 4) benefits.rows.push_back(heading("Természetbeni béren kívüli juttatások:"));
        const auto [k, nm, am] = benefit_boxes(i);
        benefits.rows.push_back(cells({code(k), picker(k), title(nm), box(am)}));
        if (i == 3) benefits.rows.push_back(line("Összesen:", {display("nao")}, 3));
    }
    add(benefits.rows, {line("Összesen:", {display("nnao")}, 3), line("SZJA alapja:", {display("atejado")}, 3),
                        line("SZJA:", {display("tejado"), rate("tejadosz", "99%")}, 3), copy_button("elozo_jutt")});
    s.pages.push_back(benefits);

    PageSpec employee{"p2", "&Levont járulékok", {headings({"", "Járulékalap", "Járulék", "%", "Munkáltató által fizetett járulékok"})}};
    // Columns are base 1, amount 2, rate 3 and the employer-paid pair 4 and 5, with the ceiling
    // button or the private fund's code in 6. The voluntary fund has no employer-paid pair, so its
    // code stands in 4.
    add(employee.rows,
        {line("Nyugdíjjárulék:", {box("anyugjar"), box("nyugjar"), rate("text3", "9.9%"), box("amnyugjar"), box("mnyugjar"),
                                   button("c_jarinf", "i", "Nyugdíjjárulék fizetés felső határa")}),
         line("Magánnyp-i tagdíj:", {box("anyugjar2"), box("nyugjar2"), rate("text4", "9.9%"), box("amnyugjar2"),
                                     box("mnyugjar2"), shown(display("mnykod", "", 60), "mnykod")}),
         line("Eb. járulék (természetbeni):",
              {box("anyugjar3"), box("nyugjar3"), rate("nyj3", "9.9%"), box("amnyugjar3"), box("mnyugjar3")}),
         line("Eb. járulék (pénzbeni):",
              {box("anyugjar3p"), box("nyugjar3p"), rate("nyj3p", "9.9%"), box("amnyugj3p"), box("mnyugjar3p")}),
         leavers ? line("Munkavállalói járulék:", {box("amvalljar"), box("mvalljar"), rate("berbeall.mvj", "9.9%"),
                                                   box("ammvalljar"), box("mmvalljar")})
                 : line("Munkaerő-piaci járulék:",
                        {box("aemepjar"), box("emepjar"), rate("mepijsz", "9.9%"), box("amemepjar"), box("memepjar")}),
         line("Önkéntes nyp-i befiz.:", {box("anyugjarm"), box("nyugjarm"), shown(rate("mnypszaz", "9.9%"), "mnypszaz"),
                                         shown(display("onkmnykod", "", 60), "onkmnykod")}),
         line("Munkavállalói tagdíjkiegészítés:",
              {box("amvkiego"), box("mvkiego"), rate("mvkiegsz", leavers ? "9.9%" : "99.9%")})});
    // The row appears twice under one caption: first the full band with berbeall.valljar, then the
    // reduced band with julvallj and the fields ending in 2.
    if (leavers)
        add(employee.rows,
            {line("Levonható vállalkozói járulék:", {box("alevvallj"), box("levvalljar"), rate("berbeall.valljar", "9.9%")}),
             line("Levonható vállalkozói járulék:", {box("alevvallj2"), box("levvallj2"), rate("julvallj", "9.9%")})});
    add(employee.rows, {line("Járulékköteles jövedelem:", {display("jara")}), line("Min. járulékalap:", {box("minjara")}),
                        line("Levont járulékok:", {display("levj")}), line("Munkáltató által fiz.:", {display("mlevj")})});
    s.pages.push_back(employee);

    PageSpec employer{"p7", "M&unkaadó járulékai", {headings({"", "Járulékalap", "Járulék", "%"})}};
    // A reduced band stands directly under the row it belongs to: amadjar2 with the rate julmadj
    // follows amadjar with berbeall.madoi. The captions are equal, so the order and the rate tell
    // the two apart, and a row put between them would blur that.
    if (leavers) {
        add(employer.rows,
            {line("EHO (nap/Ft):", {box("euhozzn", "99"), box("euhozz")}),
             line("TB jár. (NyB):", {box("atbnyj"), box("tbnyj"), rate("berbeall.tbnyb", "99%")}),
             line("Munkaadói j.:", {box("amadjar"), box("madjar"), rate("berbeall.madoi", "9.9%")}),
             line("Munkaadói j.:", {box("amadjar2"), box("madjar2"), rate("julmadj", "9.9%")}),
             line("TB Eb.j. term.:", {box("atbebt"), box("tbebt"), rate("berbeall.tbebt", "9.9%")}),
             line("TB Eb.j. term.:", {box("atbebt2"), box("tbebt2"), rate("jultbebt", "9.9%")}),
             line("TB Eb.j. pénzb.:", {box("atbebp"), box("tbebp"), rate("berbeall.tbebp", "9.9%")}),
             line("Mnyp.tagd.ki.:", {box("amakiego"), box("makiego"), rate("makiegsz", "9.9%")}),
             line("Ktg. váll. jár.:", {box("aktgvallj"), box("ktgvalljar"), rate("berbeall.valljar", "9.9%")}),
             line("Ktg. váll. jár.:", {box("aktgvallj2"), box("ktgvallj2"), rate("julvallj", "9.9%")})});
    } else {
        add(employer.rows,
            {line("EHO:", {box("aeuhozz"), box("euhozz"), rate("ehoszaz", "99%")}),
             line("TB jár. (NyB):", {box("atbnyj"), box("tbnyj"), rate("berbeall.tbnyb", "99%")}),
             line("TB munkae.p.j.:", {box("amepjar"), box("mepjar"), rate("berbeall.tbmepijsz", "9.9%")}),
             line("TB Eb.j. term.:", {box("atbebt"), box("tbebt"), rate("berbeall.tbebt", "9.9%")}),
             line("TB Eb.j. pénzb.:", {box("atbebp"), box("tbebp"), rate("berbeall.tbebp", "9.9%")}),
             line("Mnyp.tagd.ki.:", {box("amakiego"), box("makiego"), rate("makiegsz", "99.9%")})});
    }
    add(employer.rows, {line("Korkedv.-b.jár.:", {box("kkbjara"), box("kkbjar"), rate("kkbjarsz", "99.99%")}),
                        line("Eü-i sz.jár. (nap/Ft):", {box("euszjn", "99"), box("euszj")}), heading("START PROGRAM"),
                        line("Kedv. jár. 1:", {box("astart1"), box("start1"), rate("st1sz", "99%")})});
    // The second rates are slotted in one at a time, since astart12 has to stand under astart1 and
    // astart22 under astart2.
    if (leavers) employer.rows.push_back(line("Kedv. jár. 1:", {box("astart12"), box("start12"), rate("st12sz", "99%")}));
    employer.rows.push_back(line("Kedv. jár. 2:", {box("astart2"), box("start2"), rate("st2sz", "99%")}));
    if (leavers) employer.rows.push_back(line("Kedv. jár. 2:", {box("astart22"), box("start22"), rate("st22sz", "99%")}));
    // The extra allowance has a base and a rate but no amount. The rate is placed in column 3 by
    // hand to stay under the percentage heading; by position it would land among the amounts.
    add(employer.rows, {line("Kedv. jár. extra:", {box("astart0"), at(rate("st0sz", "99%"), 3)}), heading("TARTÓS ÁLLÁSKERESŐ"),
                        line("Kedvezmény alapja:", {box("tmkedva")}), line("Munkáltató járulékai:", {display("mujaro")}, 2)});
    s.pages.push_back(employer);

    PageSpec tax{"p9", "SZJA", {}};
    // The flag changes two captions here and no field: szjacsok and nyatnvj are used in both
    // forms.
    add(tax.rows, {line("Összevont adóalap:", {display("ovadoalap")}), line("Adóalap kiegészítés (27%):", {display("adoakieg")}),
                   line("SZJA alap:", {display("szjaalap")}), line("SZJA összege:", {box("szja")}),
                   line("- Adójóváírás:", {box("adojovo"), {.kind = K::Check, .name = "adojov"}}),
                   line(leavers ? "- Egyéb SZJA csökkentő tétel:" : "- Súlyos fogy. kedvezménye:", {box("szjacsok")}),
                   line("- Családi kedvezmény:", {box("csalkedv")}), line("Fizetendő SZJA:", {display("fizszja")}),
                   heading("Nyilatkozat alapján figyelembe vett adóterhet nem viselő járandóság:"),
                   line(leavers ? "Nyugdíj, egyéb adóterhet nem viselő járandóság:" : "Havonta ismétlődő összeg (pl. nyugdíj):",
                        {box("nyatnvj")}),
                   line("Adóterhet nem viselő járandóságra eső adó:", {display("nyatnvjado")})});
    s.pages.push_back(tax);

    PageSpec separate = separately_taxed();
    if (leavers) separate.caption = "K&ülön ad. jöv.";
    // These rows follow the shared ones, so the dividend and the advance at the second rate stand
    // together under one heading, away from their first-rate rows. The second rates are berbeall
    // fields, while the shared part has oak1 and oeak1.
    separate.rows.push_back(heading("Osztalék fizetés (2. kulcs)"));
    add(separate.rows, taxed_apart("Osztalék fizetés:", "oa2", "berbeall.oak2", "Osztalék adója:", "oado2"));
    add(separate.rows, taxed_apart("Osztalék előleg:", "oea2", "berbeall.oeak2", "Osztalék adója:", "oeado2"));
    separate.rows.push_back(heading("Ingatlan bérbeadás"));
    add(separate.rows, taxed_apart("Ingatlan bérbeadásból sz. jöv.:", "inga", "berbeall.ingak", "Ing. bérbeadás adója:", "ingado"));
    s.pages.push_back(separate);
    s.pages.push_back(deductions());
    s.pages.push_back(payout());
    return s;
}

// ---- 2007-2009 ----

// A contribution row of 2007-2009: its base, its rate and its amount, then what stands beside it.
PageRow contribution(std::string_view caption, std::string_view base, PageCell rate_box, std::string_view amount,
                     std::vector<PageCell> beside = {}) {
    // The rate comes before the amount: base 1, rate 2, amount 3. That matches the headings of
    // 2007-2009, while the 2010 pages have the amount in 2 and the rate in 3. Further cells start
    // in 4. The rate is passed as a finished cell so that a caller can wrap it in shown.
    std::vector<PageCell> cs = {box(base), rate_box, box(amount)};
    for (PageCell& c : beside) cs.push_back(c);
    return line(caption, cs);
}

// A separately taxed item of 2007-2009: its amount and rate, and its tax beside them.
PageRow taxed_item(std::string_view caption, std::string_view amount, PageCell rate_box, std::string_view tax_caption,
                   std::string_view tax) {
    // Uses one row where taxed_apart uses two: amount 1, rate 2, the caption of the tax 3 and the
    // tax 4. The label in the middle has no column of its own and is placed by its position.
    return line(caption, {box(amount, kAmount), rate_box, label(tax_caption), box(tax, kAmount)});
}

// The pages of 2007 (`y2007`), 2009 (`y2009`) or 2008 (neither).
PageSet set_2007_2009(bool y2007, bool y2009) {
    PageSet s;
    // 2009 already has the later attendance page with the leave table and the suspension periods,
    // while 2007 and 2008 keep the plain counts.
    s.pages.push_back(y2009 ? attendance("Fizetett ünnep:") : attendance_to_2008("n9", "n11"));

    s.pages.push_back(record_income_page());

    // The code boxes of the benefit and deduction lines tell the key of the picker.
    constexpr std::string_view kCodeTip = "Jogcím (F2 - kiválaszt)";
    PageSpec benefits{"p3", "Nem &adóköt. kif.", {}};
    // A heading goes in before the line it introduces, at 1 and at 4, and the two totals come
    // together after the loop, unlike on the 2010 page. The tooltip is meant for the code box and
    // not its picker, so that cell is made first and changed before the row is put together.
    for (int i = 1; i <= 6; ++i) {
        if (i == 1) benefits.rows.push_back(heading("Nem adóköteles pénzbeni kifizetések"));
        if (i == 4) benefits.rows.push_back(heading("Nem adóköteles nem pénzbeni kifizetések"));
        const auto [k, nm, am] = benefit_boxes(i);
        PageCell c = code(k);
        c.tooltip = kCodeTip;
        benefits.rows.push_back(cells({c, picker(k), title(nm), box(am)}));
    }
    add(benefits.rows, {line("Nem adóköteles összesen:", {display("nao")}, 3),
                        line("Nem pénzbeni kif. összesen:", {display("nnao")}, 3), copy_button("elozo_jutt")});
    s.pages.push_back(benefits);

    // "Levont járulékok": base, rate and amount of each row; the minimum base's shortfall beside
    // the row it belongs to, which the employer pays.
    PageSpec employee{"p2", "&Levont járulékok",
                      {headings({"", "Járulékalap", "%", "Járulék"}),
                       cells({label("Munkáltató által fizetett járulékok", 4, 2)})}};
    // The employer-paid pair begins in column 4, under the label that spans 4 and 5 in the second
    // heading row. A button or a fund's code after the pair gets column 6.
    add(employee.rows,
        {contribution("Nyugdíjjárulék:", "anyugjar", rate("nyjallam", "9.9%"), "nyugjar",
                      {box("amnyugjar"), box("mnyugjar"), button("c_jarinf", "i", "Nyugdíjjárulék fizetés felső határa")}),
         contribution(y2009 ? "Magánnyp-i tagdíj:" : "Magánnyugdíjpénztári tagdíj:", "anyugjar2",
                      rate("nyjtagdij", "9.9%"), "nyugjar2",
                      y2009 ? std::vector<PageCell>{box("amnyugjar2"), box("mnyugjar2"), shown(display("mnykod", "", 60), "mnykod")}
                            : std::vector<PageCell>{box("amnyugjar2"), box("mnyugjar2")}),
         contribution("Eb. járulék (természetbeni):", "anyugjar3", rate("nyj3", "9.9%"), "nyugjar3",
                      {box("amnyugjar3"), box("mnyugjar3")}),
         contribution("Eb. járulék (pénzbeni):", "anyugjar3p", rate("nyj3p", "9.9%"), "nyugjar3p",
                      {box("amnyugj3p"), box("mnyugjar3p")})});
    // 2009 has an employer-paid pair for the employee contribution and shows the voluntary fund's
    // code; 2007 and 2008 have neither. The code takes column 4, as no pair stands before it.
    if (y2009) {
        employee.rows.push_back(contribution("Munkavállalói járulék:", "amvalljar", rate("berbeall.mvj", "9.9%"), "mvalljar",
                                             {box("ammvalljar"), box("mmvalljar")}));
        employee.rows.push_back(contribution("Önkéntes nyp-i befiz.:", "anyugjarm", shown(rate("mnypszaz", "9.9%"), "mnypszaz"),
                                             "nyugjarm", {shown(display("onkmnykod", "", 60), "onkmnykod")}));
    } else {
        employee.rows.push_back(contribution("Munkavállalói járulék:", "amvalljar", rate("berbeall.mvj", "9.9%"), "mvalljar"));
        employee.rows.push_back(contribution("Önkéntes nyugdíjpénztári befiz.:", "anyugjarm",
                                             shown(rate("mnypszaz", "9.9%"), "mnypszaz"), "nyugjarm"));
    }
    employee.rows.push_back(
        contribution("Munkavállalói tagdíjkiegészítés:", "amvkiego", rate("mvkiegsz", "9.9%"), "mvkiego"));
    employee.rows.push_back(
        contribution("Levonható vállalkozói járulék:", "alevvallj", rate("berbeall.valljar", "9.9%"), "levvalljar"));
    // The row is repeated for the reduced band, with its own base, rate and amount, and has to
    // follow the full band because the captions are the same.
    if (y2009)
        employee.rows.push_back(
            contribution("Levonható vállalkozói járulék:", "alevvallj2", rate("julvallj", "9.9%"), "levvallj2"));
    add(employee.rows, {line("Min. járulékalap:", {box("minjara")}), line("Járulékköteles jövedelem:", {display("jara")}),
                        line("Levont járulékok:", {display("levj")}), line("Munkáltató által fiz.:", {display("mlevj")})});
    s.pages.push_back(employee);

    // "Munkaadó járulékai": from July 2009 the reduced-rate part of a row stands under it.
    const std::string_view percent = y2007 ? "99%" : "9.9%";
    PageSpec employer{"p7", "M&unkaadó járulékai", {headings({"", "Járulékalap", "%", "Járulék"})}};
    employer.rows.push_back(contribution("TB jár. (NyB):", "atbnyj", rate("berbeall.tbnyb", "99%"), "tbnyj"));
    // The mask in percent serves the rates berbeall.tbebt and berbeall.tbebp: whole numbers in
    // 2007 and one decimal place in 2008 and 2009.
    employer.rows.push_back(contribution("TB Eb.j. term.:", "atbebt", rate("berbeall.tbebt", percent), "tbebt"));
    if (y2009) employer.rows.push_back(contribution("TB Eb.j. term.:", "atbebt2", rate("jultbebt", "9.9%"), "tbebt2"));
    employer.rows.push_back(contribution("TB Eb.j. pénzb.:", "atbebp", rate("berbeall.tbebp", percent), "tbebp"));
    employer.rows.push_back(contribution("Munkaadói j.:", "amadjar", rate("berbeall.madoi", "9.9%"), "madjar"));
    if (y2009) employer.rows.push_back(contribution("Munkaadói j.:", "amadjar2", rate("julmadj", "9.9%"), "madjar2"));
    employer.rows.push_back(contribution("Mnyp.tagd.ki.:", "amakiego", rate("makiegsz", "9.9%"), "makiego"));
    employer.rows.push_back(contribution("Ktg. váll. jár.:", "aktgvallj", rate("berbeall.valljar", "9.9%"), "ktgvalljar"));
    if (y2009) employer.rows.push_back(contribution("Ktg. váll. jár.:", "aktgvallj2", rate("julvallj", "9.9%"), "ktgvallj2"));
    // 2007 has no such row. The two later years differ in the rate's mask, with one digit before
    // the point in 2008 and two in 2009.
    if (!y2007)
        employer.rows.push_back(
            contribution("Korkedv.-b.jár.:", "kkbjara", rate("kkbjarsz", y2009 ? "99.99%" : "9.99%"), "kkbjar"));
    // A number of days has no rate, so column 2 stays empty and the amount is placed in 3 by hand,
    // where contribution puts its amounts.
    employer.rows.push_back(line("EHO (nap/Ft):", {box("euhozzn", "99"), at(box("euhozz"), 3)}));
    // 2007 shows this contribution as a base with a rate, 2008 and 2009 as a number of days. The
    // first field changes from aeuszj to euszjn, while the amount is euszj in both.
    if (y2007)
        employer.rows.push_back(contribution("Eü-i szolg. jár.:", "aeuszj", rate("berbeall.euszolgjar", "99%"), "euszj"));
    else
        employer.rows.push_back(line("Eü-i sz.jár. (nap/Ft):", {box("euszjn", "99"), at(box("euszj"), 3)}));
    add(employer.rows, {heading("START PROGRAM"), line("Kedv. jár. extra:", {box("astart0"), rate("st0sz", "99%")}),
                        contribution("Kedv. jár. 1:", "astart1", rate("berbeall.start1sz", "99%"), "start1")});
    // The digits are read one by one: 12 is the second rate of allowance 1 and 22 that of
    // allowance 2. So astart12, st12sz and start12 belong together, under the row of astart1.
    if (y2009) employer.rows.push_back(contribution("Kedv. jár. 1:", "astart12", rate("st12sz", "99%"), "start12"));
    employer.rows.push_back(contribution("Kedv. jár. 2:", "astart2", rate("berbeall.start2sz", "99%"), "start2"));
    if (y2009) employer.rows.push_back(contribution("Kedv. jár. 2:", "astart22", rate("st22sz", "99%"), "start22"));
    add(employer.rows, {heading("TARTÓS ÁLLÁSKERESŐ"), line("Kedvezmény alapja:", {box("tmkedva")}),
                        line("Munkáltató járulékai:", {display("mujaro")}, 3)});
    s.pages.push_back(employer);

    PageSpec tax{"p9", "SZJA", {}};
    // The amount stands in column 1 and the check box in 2, the reverse of the 2004-2006 pages, so
    // the rows without a check box need no shift.
    add(tax.rows, {line("SZJA alap:", {display("szjaalap")}), line("SZJA összege:", {box("szja")}),
                   line("- Adójóváírás:", {box("adojovo"), {.kind = K::Check, .name = "adojov"}})});
    if (y2007)
        tax.rows.push_back(line("- Kiegészítő adójóváírás:", {box("kadojovo"), {.kind = K::Check, .name = "kadojov"}}));
    add(tax.rows, {line("- Mnyp-i tagdíj kieg. adókedv.:", {box("mnyj25")}), line("- Családi kedvezmény:", {box("csalkedv")}),
                   line("- Egyéb SZJA csökkentő tétel:", {box("szjacsok")})});
    if (y2009) tax.rows.push_back(line("- Első félév túlvonás visszatér.:", {box("szjavi09")}));
    add(tax.rows, {line("Fizetendő SZJA:", {display("fizszja")}),
                   heading("Nyilatkozat alapján figyelembe vett adóterhet nem viselő járandóság:"),
                   line(y2009 ? "Nyugdíj, egyéb adóterhet nem viselő járandóság:" : "Havonta ismétlődő összeg (pl. nyugdíj):",
                        {box("nyatnvj")})});
    // The pages to 2005 use nyj25 for a tax credit on pension payments. In 2009 the same field
    // holds half of the family benefit, so its meaning goes with the year.
    if (y2009) tax.rows.push_back(line("Családi pótlék 50%-a:", {box("nyj25")}));
    add(tax.rows, {line("Adóterhet nem viselő járandóságra eső adó:", {display("nyatnvjado")}),
                   line("Különadó alapja:", {box("akulonado")}), line("Magánszemély különadója:", {box("kulonado")})});
    s.pages.push_back(tax);

    // "Külön ad. jöv.": each item with its rate and its tax; the third dividend rate to 2008, the
    // second health contribution of 4 % in 2007.
    PageSpec separate{"p6", "K&ülön ad. jöv", {}};
    // The first rates are the fields oak1 and oeak1; the second ones, like the third dividend rate
    // below, come from berbeall fields.
    add(separate.rows,
        {heading("Osztalék fizetés előző évi eredmény ill. eredménytartalék terhére"),
         taxed_item("Osztalék fizetés:", "oa1", rate("oak1", "99%"), "Osztalék adója:", "oado1"),
         taxed_item("Osztalék fizetés:", "oa2", rate("berbeall.oak2", "99%"), "Osztalék adója:", "oado2")});
    if (!y2009)
        separate.rows.push_back(taxed_item("Osztalék fizetés:", "oa3", rate("berbeall.oak3", "99%"), "Osztalék adója:", "oado3"));
    add(separate.rows,
        {heading("Osztalék előleg"),
         taxed_item("Osztalék előleg:", "oea1", rate("oeak1", "99%"), "Osztalék adója:", "oeado1"),
         taxed_item("Osztalék előleg:", "oea2", rate("berbeall.oeak2", "99%"), "Osztalék adója:", "oeado2"),
         heading("Ingatlan bérbeadás"),
         taxed_item("Ingatlan bérbeadásból sz. jöv.:", "inga", rate("berbeall.ingak", "99%"), "Ing. bérbeadás adója:",
                    "ingado"),
         heading(y2007 ? "Osztalékelőleg, ingatlan bérbeadás levont EHO-ja" : "Osztalék, ingatlan bérbeadás levont EHO-ja"),
         taxed_item("EHO alapja:", "oehoa", rate("oehok", "99%"), "EHO értéke:", "oeho")});
    if (y2007) separate.rows.push_back(taxed_item("EHO alapja:", "oehoa05", rate("oehok05", "99%"), "EHO értéke:", "oeho05"));
    // Shows oak1 a second time: the advance that has become a dividend stands beside the rate
    // field of the first dividend row. ovoe is the tax already paid on that advance.
    separate.rows.push_back(
        taxed_item("Osztalékká vált osztalékelőleg (-):", "ovoea", rate("oak1", "99%"), "Osztalékel. megfizetett adója:", "ovoe"));
    s.pages.push_back(separate);

    // "Letiltás": the standing percentages as the register keeps them (up to 999.99).
    PageSpec garnish = deductions();
    // The shared page is adapted by walking through its cells, so the changes depend on the names
    // given in deductions.
    for (PageRow& r : garnish.rows)
        for (PageCell& c : r) {
            // The kind is tested as well as the prefix, because the picker lej1 and the name
            // display lejn1 also begin with lej and are to stay without this tooltip.
            if (c.kind == K::Box && c.name.starts_with("lej")) c.tooltip = kCodeTip;
            // Gives lesz1 and lesz2 three digits before the point where the shared page has two,
            // so a percentage of 100 fits the mask.
            if (c.name.starts_with("lesz")) c.mask = "999.99%";
        }
    s.pages.push_back(garnish);
    s.pages.push_back(payout(true));
    return s;
}

// ---- 2001-2003: one page ----

// `y2001`: the pages of the years to 2001, else those of 2002-2003.
PageSet set_0103(bool y2001) {
    PageSet s;
    PageSpec p{"p1", "&Béradatok", {}};
    // The upper rows have two independent halves: a day count in column 1, and in 2 and 3 a
    // caption with its amount. The halves of a row need not belong together; the row of sick leave
    // days also carries the gross pay. With no title lines on the page, kiegfiz is a box here and
    // not a computed display.
    add(p.rows, {headings({"", "", "", "", ""}),
                 line("Ledolgozott nap:", {display("ledolgnap", "999"), label("Rendszeres jövedelem:", 2),
                                           at(box("alapber", kAmount), 3)}),
                 line("Fizetett szab.:", {display("nemtnap", "999"), label("Fizetett szab. / Fizetett ünnep:", 2),
                                          at(box("fizunnep", kAmount), 3)}),
                 line("Fizetett ünnep:", {display("fizunnepn", "999"), label("Betegszabadság:", 2),
                                          at(box("bsz", kAmount), 3)}),
                 line("Fiz. igazolt táv.:", {display("fizigtavn", "999"), label("Egyéb kiegészítő jövedelem:", 2),
                                             at(box("kiegfiz", kAmount), 3)}),
                 line("Betegszabadság:", {display("bszn", "999"), label("Bruttó bér:", 2), at(display("bruttober"), 3)}),
                 line("Táppénz:", {display("tappenzn", "999"), label("SZJA alap:", 2), at(display("szjaalap"), 3)}),
                 line("Fiz. nélküli szab.:", {display("fiznszabn", "999")}),
                 line("Tárgyhavi munkanapok/fiz. ünnep:", {display("n7", "999"), display("n8", "999")}),
                 line("Fizetett szab. / eddig felhasznált:", {display("alkalm.fizszab", "999"), display("aszeddig", "999")}),
                 line("Betegszab. / eddig felhasznált:", {display("berbeall.maxbsz", "999"), display("bszeddig", "999")}),
                 heading("Járulékok")});
    // These rows have the amount in column 1 and the rate in 2, with no base. Both forms use
    // nyugjar and nyugjar2; the captions and the rate fields differ, berbeall.nyj1 and
    // berbeall.nyj2 against text3 and text4.
    if (y2001) {
        add(p.rows, {line("Nyugdíjjárulék 1:", {box("nyugjar"), rate("berbeall.nyj1", "99%")}),
                     line("Nyugdíjjárulék 2:", {box("nyugjar2"), rate("berbeall.nyj2", "99%")})});
    } else {
        add(p.rows, {line("Nyugdíjjárulék:", {box("nyugjar"), rate("text3", "99.9%")}),
                     line("Magánnyugd.p. tagdíj:", {box("nyugjar2"), rate("text4", "99.9%")})});
    }
    add(p.rows, {line("Egészségbizt. járulék:", {box("nyugjar3"), rate("nyj3", "99.9%")}),
                 line("Önkéntes nyugdíjp. bef.:", {box("nyugjarm"), shown(rate("mnypszaz", "99.9%"), "mnypszaz")}),
                 line("Munkavállalói járulék:", {box("mvalljar"), rate("berbeall.mvj", "9.9%")})});
    if (y2001) {
        p.rows.push_back(line("Befizetett TB járulék:", {box("tb"), rate("berbeall.tbszaz", "99%")}));
    } else {
        // Two captions are placed in column 0 and two rates in column 2, under the keys tbszaz and
        // baleseti. The amount tb is common to both, so the keys decide whether the row reads as
        // the TB or as the accident contribution. The layout counts on one of them being on at a
        // time.
        p.rows.push_back(cells({shown(label("TB járulék:", 0), "tbszaz"), shown(label("Baleseti járulék:", 0), "baleseti"),
                                at(box("tb"), 1), at(shown(rate("berbeall.tbszaz", "99%"), "tbszaz"), 2),
                                at(shown(rate("berbeall.bj", "9.9%"), "baleseti"), 2)}));
    }
    p.rows.push_back(line("EÜ. hozzájárulás (nap/Ft):", {box("euhozzn", "99"), box("euhozz")}));
    if (!y2001) p.rows.push_back(line("Munkaadói járulék:", {box("madjar"), rate("berbeall.madoi", "9.9%")}));
    // The total of deductions, elev, is a box here because the form has no deduction page with
    // lines to add up. On the deductions page of the later years it is a display.
    add(p.rows, {heading("SZJA"), line("SZJA összege:", {box("szja")}),
                 line("- Adójóváírás:", {box("adojovo"), {.kind = K::Check, .name = "adojov"}}),
                 line("- Nyugdíjjár. adókedvezm.:", {box("nyj25")}), line("- Családi kedvezmény:", {box("csalkedv")}),
                 line("- Egyéb SZJA csökk. tételek:", {box("szjacsok")}), line("Fizetendő SZJA:", {display("fizszja")}),
                 line("Levonás / Letiltás:", {box("elev")})});
    s.pages.push_back(p);
    return s;
}

}  // namespace

const PageSet* page_set(int year) {
    // The first call builds the sets of all the years listed, and later calls just look them up. A
    // local static is initialised once even if several threads arrive together. Years with equal
    // pages, such as 2002 and 2003, hold copies of their own. The map does not change afterwards,
    // so the returned pointers stay good while the program runs.
    static const std::map<int, PageSet> sets = {
        {2011, set_2011_2012(true)},
        {2012, set_2011_2012(false)},
        {2013, set_2013_2014(true)},
        {2014, set_2013_2014(false)},
        // 2001-2006
        {2006, set_2006()},
        {2001, set_0103(true)},
        {2002, set_0103(false)},
        {2003, set_0103(false)},
        // 2010.
        {2010, set_2010(false)},
        // 2007-2009
        {2007, set_2007_2009(true, false)},
        {2008, set_2007_2009(false, false)},
        {2009, set_2007_2009(false, true)},
        // 2004-2005
        {2004, set_2004()},
        {2005, set_2004()},
    };
    // A non-zero berev replaces the year before the lookup: with berev 2001, a call for 1999
    // searches for 2001. A year without an entry in the year table is searched for as it was
    // given.
    if (const years::Ev* e = years::ev(year); e && e->berev) year = e->berev;  // the years to 2001 take 2001's
    const auto it = sets.find(year);
    // Null means there are no pages for the year, so callers have to test the pointer.
    return it == sets.end() ? nullptr : &it->second;
}

const PageSet* page_set(const BerbProfile& form) {
    // The forms of a year with pages of their own (2010 January leavers).
    static const std::map<std::string_view, PageSet> own = {{"berb2010_1", set_2010(true)}};
    // The name is looked up before the year, so berb2010_1 gets the leavers' pages whatever its
    // year fields say. Another form of 2010 falls through to the lookup by year.
    if (auto it = own.find(form.name); it != own.end()) return &it->second;
    // A non-zero pages_year borrows the pages of another year; otherwise the form's own year
    // counts. The chosen year still passes through the berev step, and the result can be null as
    // in a direct call.
    return page_set(form.pages_year ? form.pages_year : form.year);
}

}  // namespace vexo::payroll
