// The host-command map without a window: which handler a code reaches, what
// an unknown code is answered, a derived map over its base's, and the
// argument read as each command's shape says.
#include <gtest/gtest.h>

#include "HostCommandMap.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Stands for a plug-in window: logs what reached it.
class Probe
{
public:
    virtual ~Probe() = default;
    static const CHostCommandMap<Probe>& Map()
    {
        static const CHostCommandMap<Probe> map({
            {HC_OPEN, &Probe::OnOpen},
            {HC_GO_TO_PAGE, &Probe::OnGoToPage},
            {HC_CAN_CLOSE, &Probe::OnCanClose},
        });
        return map;
    }
    LRESULT OnOpen(const CHostArg& arg)
    {
        log.push_back(std::string("open ") + (arg.Path() ? "path" : "none"));
        return 7;
    }
    LRESULT OnGoToPage(const CHostArg& arg)
    {
        GoToPage(arg.Number());
        return 0;
    }
    LRESULT OnCanClose(const CHostArg& arg)
    {
        log.push_back("close");
        arg.SetAnswer<INT32>(0);
        return 0;
    }
    virtual void GoToPage(int page) { log.push_back("page " + std::to_string(page)); }

    std::vector<std::string> log;
};

// A derived window: its own open, a page move of its own through the
// base's handler, an unknown answer of its own.
class DerivedProbe : public Probe
{
public:
    static const CHostCommandMap<DerivedProbe>& Map()
    {
        static const CHostCommandMap<DerivedProbe> map(Probe::Map(), {
                                                                         {HC_OPEN, &DerivedProbe::OnOpenHere},
                                                                         {HC_RELAYOUT, &DerivedProbe::OnRelayout},
                                                                     });
        return map;
    }
    LRESULT OnOpenHere(const CHostArg&)
    {
        log.push_back("derived open");
        return 0;
    }
    LRESULT OnRelayout(const CHostArg&)
    {
        log.push_back("relayout");
        return 0;
    }
    void GoToPage(int page) override { log.push_back("derived page " + std::to_string(page)); }
};

class UnknownProbe : public Probe
{
public:
    static const CHostCommandMap<UnknownProbe>& Map()
    {
        static const CHostCommandMap<UnknownProbe> map({{HC_GO_TO_PAGE, &UnknownProbe::OnGoToPage}},
                                                       &UnknownProbe::OnUnknown);
        return map;
    }
    LRESULT OnUnknown(WPARAM code, LPARAM lParam) { return static_cast<LRESULT>(code * 1000 + lParam); }
};

} // namespace

TEST(HostCommands, EveryCommandOfTheProtocolHasOneNamedEntry)
{
    std::set<WPARAM> codes;
    std::set<std::string> names;
    for (const HostCommandInfo& info : kHostCommands)
    {
        codes.insert(info.code);
        names.insert(info.name);
        EXPECT_EQ(0u, std::string(info.name).find("HC_")) << info.name;
        EXPECT_EQ(&info, FindHostCommand(info.code)) << info.name;
        EXPECT_EQ(info.shape == HostArgShape::Answer, info.answerBytes != 0) << info.name;
    }
    EXPECT_EQ(codes.size(), std::size(kHostCommands));
    EXPECT_EQ(names.size(), std::size(kHostCommands));
    // The protocol numbers 1 to 22 and leaves out 21.
    EXPECT_EQ(21u, codes.size());
    for (WPARAM code : {0, 21, 23, 0x77B})
        EXPECT_EQ(nullptr, FindHostCommand(code)) << code;
    EXPECT_STREQ("HC_GET_RESOURCE_MODULE", FindHostCommand(14)->name);
    EXPECT_EQ(1536u, FindHostCommand(HC_GET_BOOKINFO)->answerBytes);
    EXPECT_EQ(36u, FindHostCommand(HC_GET_MENU_ICONS)->answerBytes);
}

TEST(HostCommandMap, ACodeReachesItsHandlerAndItsAnswerGoesBack)
{
    Probe probe;
    const wchar_t path[] = L"C:\\book.ovk";
    EXPECT_EQ(7, Probe::Map().Dispatch(probe, HC_OPEN, reinterpret_cast<LPARAM>(path)));
    EXPECT_EQ(0, Probe::Map().Dispatch(probe, HC_GO_TO_PAGE, -5));
    INT32 canClose = 1;
    EXPECT_EQ(0, Probe::Map().Dispatch(probe, HC_CAN_CLOSE, reinterpret_cast<LPARAM>(&canClose)));
    EXPECT_EQ(0, canClose);
    // No answer buffer: the handler runs and writes nothing.
    EXPECT_EQ(0, Probe::Map().Dispatch(probe, HC_CAN_CLOSE, 0));
    EXPECT_EQ((std::vector<std::string>{"open path", "page -5", "close", "close"}), probe.log);
}

TEST(HostCommandMap, ACodeWithoutAHandlerGetsTheUnknownAnswer)
{
    struct Case
    {
        WPARAM code;
        LPARAM lParam;
        LRESULT plain;   // a map without an unknown answer
        LRESULT unknown; // UnknownProbe's
    } cases[] = {
        {HC_RELAYOUT, 0, 0, 9000},     // in the protocol, not in the map
        {HC_IS_LOADED, 3, 0, 13003},   // an answer command left alone
        {21, 1, 0, 21001},             // a gap in the protocol's numbers
        {0x1234, 0, 0, 0x1234 * 1000}, // far outside it
    };
    for (const Case& c : cases)
    {
        Probe probe;
        EXPECT_EQ(c.plain, Probe::Map().Dispatch(probe, c.code, c.lParam)) << c.code;
        EXPECT_TRUE(probe.log.empty()) << c.code;
        UnknownProbe other;
        EXPECT_EQ(c.unknown, UnknownProbe::Map().Dispatch(other, c.code, c.lParam)) << c.code;
        EXPECT_TRUE(other.log.empty()) << c.code;
    }
    EXPECT_FALSE(Probe::Map().Answers(HC_RELAYOUT));
    EXPECT_TRUE(Probe::Map().Answers(HC_CAN_CLOSE));
}

TEST(HostCommandMap, ADerivedMapReplacesAndAddsAndKeepsTheRest)
{
    DerivedProbe probe;
    const CHostCommandMap<DerivedProbe>& map = DerivedProbe::Map();
    map.Dispatch(probe, HC_OPEN, reinterpret_cast<LPARAM>(L"x"));
    map.Dispatch(probe, HC_GO_TO_PAGE, 4); // the base's handler, the derived page move
    map.Dispatch(probe, HC_RELAYOUT, 0);
    map.Dispatch(probe, HC_CAN_CLOSE, 0);
    EXPECT_EQ((std::vector<std::string>{"derived open", "derived page 4", "relayout", "close"}), probe.log);
    // The base's order first, additions after.
    EXPECT_EQ((std::vector<HostCommand>{HC_OPEN, HC_GO_TO_PAGE, HC_CAN_CLOSE, HC_RELAYOUT}), map.Codes());
    // The base map is left as it was.
    EXPECT_FALSE(Probe::Map().Answers(HC_RELAYOUT));
}

TEST(HostArg, ReadsTheArgumentAsItsCommandsShapeSays)
{
    const wchar_t path[] = L"C:\\book.ovk";
    const LPARAM pathArg = reinterpret_cast<LPARAM>(path);
    const CHostArg open(FindHostCommand(HC_OPEN), pathArg);
    EXPECT_EQ(path, open.Path());
    EXPECT_EQ(0, open.Number());
    EXPECT_EQ(nullptr, open.Answer<INT32>());
    EXPECT_EQ(pathArg, open.Raw());
    EXPECT_EQ(nullptr, CHostArg(FindHostCommand(HC_SAVE), 0).Path()); // a save with no path

    EXPECT_EQ(-5, CHostArg(FindHostCommand(HC_GO_TO_PAGE), -5).Number());
    EXPECT_EQ(nullptr, CHostArg(FindHostCommand(HC_GO_TO_PAGE), pathArg).Path());
    EXPECT_EQ(1, CHostArg(FindHostCommand(HC_SET_FULLSCREEN), 1).Number());

    int bar = 0;
    EXPECT_EQ(&bar, CHostArg(FindHostCommand(HC_SETUP_DIALOG_BAR), reinterpret_cast<LPARAM>(&bar)).Window<int>());

    BookInfoRecord record = {};
    const CHostArg info(FindHostCommand(HC_GET_BOOKINFO), reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(&record, info.Answer<BookInfoRecord>());
    EXPECT_EQ(nullptr, info.Answer<INT32>()); // not this command's answer
    HC_MENU_ICONS icons = {};
    EXPECT_NE(nullptr,
              CHostArg(FindHostCommand(HC_GET_MENU_ICONS), reinterpret_cast<LPARAM>(&icons)).Answer<HC_MENU_ICONS>());

    HMODULE module = nullptr;
    CHostArg(FindHostCommand(HC_GET_RESOURCE_MODULE), reinterpret_cast<LPARAM>(&module))
        .SetAnswer<HMODULE>(reinterpret_cast<HMODULE>(0x400000));
    EXPECT_EQ(reinterpret_cast<HMODULE>(0x400000), module);
    CHostArg(FindHostCommand(HC_IS_LOADED), 0).SetAnswer<INT32>(1); // no buffer: nothing written

    // An unknown code reads as nothing.
    const CHostArg unknown(nullptr, pathArg);
    EXPECT_EQ(nullptr, unknown.Path());
    EXPECT_EQ(0, unknown.Number());
    EXPECT_EQ(nullptr, unknown.Answer<INT32>());
    EXPECT_EQ(pathArg, unknown.Raw());
}
