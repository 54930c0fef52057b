// The remarks of one book: its remark file, the edits the overlay makes and
// the search for the remark under a point.
#pragma once

#include <memory>

#include "Settings.h"

#include "AfxWin.h"
#include "RemarkRecord.h"

#include <vector>

class CSuperDC;

class CRemarkList
{
public:
    enum ReadResult
    {
        READ_OK = 0,
        READ_NO_PATH = 1,
        READ_NOT_REMARKS = 2,
        READ_NO_FILE = 3,
    };
    enum WriteResult
    {
        WRITE_OK = 0,
        WRITE_NO_NAME = 1,
        WRITE_FAILED = 2,
    };
    enum Handle
    {
        HANDLE_NONE = 0,
        HANDLE_TOP_LEFT = 1,
        HANDLE_TOP = 2,
        HANDLE_TOP_RIGHT = 3,
        HANDLE_RIGHT = 4,
        HANDLE_BOTTOM_RIGHT = 5,
        HANDLE_BOTTOM = 6,
        HANDLE_BOTTOM_LEFT = 7,
        HANDLE_LEFT = 8,
        HANDLE_START = 9,
        HANDLE_END = 10,
    };
    // Kind defaults are kept in this order.
    enum DefaultSlot
    {
        SLOT_LINE,
        SLOT_ARROW,
        SLOT_RECT,
        SLOT_ELLIPSE,
        SLOT_ICON,
        SLOT_TEXT,
        SLOT_COUNT
    };
    struct KindDefault
    {
        CString strFace;
        int nSubtype = 0;
        COLORREF crColour = 0;
    };

    static constexpr int kCapacityStep = 64;
    // A file's count sizes nothing beyond this; larger files are cut here.
    static constexpr int kMaxRecords = 1000000;
    static constexpr int kMaxFaceLength = 31;
    static constexpr int kMaxAuthorLength = 80;

    // The kind defaults live in the settings file given, or setup.xml
    // beside the program when none is given; "" keeps no settings.
    explicit CRemarkList(LPCTSTR lpszSettingsPath = nullptr);
    // The kind defaults come from settings shared with others (which
    // outlive the list).
    explicit CRemarkList(CSettings& settings);
    ~CRemarkList();

    int Read(LPCTSTR lpszPath);
    int Write();

    int CanChange(int nIndex) const;
    int Select(int nIndex);
    void Add(int nPage, int nType, LPCTSTR lpszNote, int nLeft, int nTop, int nRight, int nBottom);
    void Delete(int nIndex);
    void Swap(int nIndexA, int nIndexB);
    void Move(int nIndex, int nDx, int nDy);
    // A new note (a reply appended, or the text edited); bNow stamps the
    // remark with the time of the change.
    void SetNote(int nIndex, LPCTSTR lpszNote, BOOL bNow);
    // New edges of a remark this machine may change.
    void SetRect(int nIndex, const RECT& rc);
    void SetSubtype(int nIndex, int nSubtype);
    void SetColour(int nIndex, COLORREF crColour);
    void SetFontFace(int nIndex, LPCTSTR lpszFace);
    void GetVisibleText(int nIndex, CString& strText) const;
    int HitTest(int nPage, int nX, int nY) const;
    int HitHandle(POINT pt) const;
    // Draws the remarks of a page in record order: layer 0 the shapes
    // beneath the page text, layer 1 the others. Icons come from the strip.
    // Remarks off the page are passed over; a page that asks more than
    // CRemarkPainter allows shows its first remarks, and the file is
    // reported once.
    void Draw(CSuperDC* pDC, int nPage, LPCTSTR lpszIconStrip, int nLayer);

    void ReadSettings();
    // Writes the kind defaults in place; each change of one writes them at
    // once, so nothing is left to write when the list goes.
    void WriteSettings();

    // This machine's code: the first 16 hex digits of its GUID, "" when the
    // system has none.
    static CString LocalMachineCode();

    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    int GetSelection() const { return m_nSelection; }
    int GetCurrentKind() const { return m_nCurrentKind; }
    BOOL IsModified() const { return m_bModified; }
    // The overlay marks remarks unsaved again when the book did not take them.
    void SetModified(BOOL bModified) { m_bModified = bModified; }
    const CString& GetFileName() const { return m_strFileName; }
    // After Read: the file broke off with a token error, and the token read
    // last before it; the remarks before it are kept.
    BOOL WasCut() const { return m_bCut; }
    const CString& GetCutAfter() const { return m_strCutAfter; }
    const CString& GetLocalCode() const { return m_strLocalCode; }
    // Machines without a code (or tests) set the one remarks are made with.
    void SetLocalCode(LPCTSTR lpszCode);
    const RemarkRecord* GetRecord(int nIndex) const;
    RemarkRecord* GetRecord(int nIndex);
    const KindDefault& GetDefault(int nType) const;

private:
    void ReportPageLimit(int nPage) const;
    void ResetRecords();
    void EnsureCapacity(int nCapacity);
    void WriteRecord(class CXmlFile& file, const RemarkRecord& rec) const;
    static int SlotOfType(int nType);
    static CString CutFace(LPCTSTR lpszFace);
    static BOOL HitsRecord(const RemarkRecord& rec, int nX, int nY);

    CWnd* m_pOwner = nullptr;
    std::vector<RemarkRecord> m_records; // size is the capacity
    int m_nCount = 0;
    int m_nCapacity = 0;
    CString m_strLocalCode;
    BOOL m_bModified = FALSE;
    int m_nSelection = -1;
    KindDefault m_defaults[SLOT_COUNT];
    int m_nCurrentKind = REMARK_LINE;
    CString m_strFileName;
    BOOL m_bCut = FALSE;
    CString m_strCutAfter;
    std::unique_ptr<CSettings> m_ownSettings;
    CSettings* m_pSettings = nullptr;

    CRemarkList(const CRemarkList&) = delete;
    CRemarkList& operator=(const CRemarkList&) = delete;
};
