// The page view's objects: pictures, hot areas, media slots and the windows
// made for them, and the event links its hot areas run. What the tags ask
// for is read by the objects library; this file fetches the files, draws
// into the back buffer and makes the child windows.
#include "NovelView.h"

#include <commdlg.h>

#include <algorithm>

#include "AfxFileDialog.h"
#include "BareName.h"
#include "EventLink.h"
#include "FlashControl.h"
#include "GifDecoder.h"
#include "GifPicture.h"
#include "MovieControl.h"
#include "ObjectTags.h"

namespace {

// Tags of a spread enter through DoObjectTagOfPage. Still pictures are drawn at once, while
// animated GIFs, Flash movies and media only fill entries in m_slots. CreatePageObjects then makes
// a child window for such an entry and keeps it in m_slotWindows under the same index; index 0
// belongs to the media player. Hot areas are built in the pending entry of m_hotAreas and finished
// by CommitHotArea, and RunEvent carries out the kind of text they store. A file fetched as a work
// copy has to be deleted by whoever ends up with it, and DestroyPageObjects does so only after the
// windows are gone.
const wchar_t kTooManyObjects[] = L"Too many Object!";
const int kDefaultObjectSide = 100;

// A side of 0 becomes 100, so an object without a known size still gets a visible rectangle. Any
// other value passes through unchanged, negative ones included.
LONG OrDefaultSide(LONG side)
{
    return side ? side : kDefaultObjectSide;
}

// The player and Flash controls are made in this module; their classes are
// made known to it once.
void RegisterPageControls()
{
    // The initialiser of a local static runs on the first call only, so later calls do not
    // register the controls again.
    static const bool s_bRegistered = [] {
        RegisterMovieControl();
        RegisterFlashControl();
        return true;
    }();
    (void)s_bRegistered;
}

// A COLORREF keeps red in its lowest byte, while the result has red in the highest of its three.
// RGB(255, 128, 0) is 0x0080FF as a COLORREF and comes back as 0xFF8000.
long ToRrggbb(COLORREF colour)
{
    return static_cast<long>((GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour));
}

} // namespace

// ---------------------------------------------------------------- files

int CNovelView::ExtractObjectFile(CString& strName)
{
    // Callers test the name for emptiness to learn that there is no file, so it is cleared here as
    // well as reported in the result.
    if (!m_document)
    {
        strName.Empty();
        return OBJECT_FILE_NONE;
    }
    static_assert(OBJECT_FILE_BESIDE == CBookDocument::FETCH_BESIDE &&
                      OBJECT_FILE_WORK_COPY == CBookDocument::FETCH_WORK_COPY &&
                      OBJECT_FILE_NONE == CBookDocument::FETCH_NONE,
                  "the view's results are the document's");
    // The name a tag gave goes in and the path to open comes out in the same string. The result
    // tells who owns the file: a work copy must be deleted or handed on by the caller, a file
    // beside the book must be left alone.
    return m_document->FetchFile(strName);
}

CString CNovelView::KeepWorkCopy(const CString& strPath)
{
    CString strKept;
    // The counter gives each kept copy a name of its own, so two slots that show the same entry do
    // not overwrite each other's file. With the counter at 2, a path ending in \a.gif becomes the
    // work directory followed by 3-a.gif.
    strKept.Format(L"%s%d-%s", GetWorkDir().GetString(), ++m_nWorkCopies,
                   strPath.Mid(strPath.ReverseFind(L'\\') + 1).GetString());
    // When the move fails the file still lies at its old path, so that path is returned and the
    // caller has a usable name either way.
    return MoveFileExW(strPath, strKept, MOVEFILE_REPLACE_EXISTING) ? strKept : strPath;
}

void CNovelView::DeleteObjectFiles(const std::vector<std::wstring>& files)
{
    for (const std::wstring& file : files)
        DeleteFileW(file.c_str());
}

// ---------------------------------------------------------------- tags

int CNovelView::DoObjectTagOfPage(const TagRecord& record, int id, int x, int y, const RECT& rect, BOOL bDraw,
                                  BOOL bFirst)
{
    // The answer -1 tells the caller that the tag is not one of the five handled here; 0 means it
    // has been dealt with.
    if (id != TAG_IMAGE && id != TAG_HOTKEY && id != TAG_HOTAREA && id != TAG_MEDIA && id != TAG_OBJECT)
        return -1;
    // A pass that does not draw still claims the tag, but fetches no file, fills no slot and makes
    // no hot area.
    if (!bDraw)
        return 0;
    // Drawing context output may still be queued; the pictures below write
    // the same buffer.
    GdiFlush();
    switch (id)
    {
    case TAG_IMAGE:
        DoImageTag(record, x, y, bFirst);
        break;
    case TAG_HOTKEY:
        DoHotKeyTag(record, x, y);
        break;
    case TAG_HOTAREA:
        DoHotAreaTag(record, rect);
        break;
    case TAG_MEDIA:
        // RedrawPage draws the same spread again with bFirst FALSE. Filling slots on such a pass
        // would enter the same media twice, whereas pictures and hot areas are handled on every
        // drawing pass.
        if (bFirst)
            DoMediaTag(record, x, y);
        break;
    default:
        if (bFirst)
            DoObjectTag(record, x, y);
        break;
    }
    return 0;
}

// Last step for a hot area: the caller has called Begin, set the message and had ParseEvent store
// the event. With bDefaultMessage, an empty message takes up to the first seven characters of the
// stored event.
void CNovelView::CommitHotArea(const RECT& rc, BOOL bDefaultMessage)
{
    HotArea& area = m_hotAreas.Pending();
    area.rect = rc;
    if (bDefaultMessage && area.message[0] == 0)
        wcsncpy(area.message, area.event, 7);
    m_hotAreas.Commit();
}

// Writes the converted event into the pending hot area, so Begin must have run before. On 0 the
// pending event is left as it was, and the callers then do not commit the area.
int CNovelView::ParseEvent(LPCTSTR lpszEvent)
{
    // Host indexes count the cover and spreads do not, hence the subtraction in spreadOfPage. By
    // the mapping in NovelViewPages.cpp, page 5 of a book with a cover has host index (5 - 1) / 2
    // + 1 = 3 and so lies on spread 2.
    EventPages pages;
    pages.currentSpread = m_layout.GetCurrentSpread();
    pages.spreadCount = m_layout.GetSpreadCount();
    pages.cover = m_layout.HasCover();
    pages.findLabel = [this](const wchar_t* name) { return m_layout.FindLabel(name); };
    // Page numbers count as typed ones do in this kind of view.
    pages.spreadOfPage = [this](int nPage) { return PageNumberToHostIndex(nPage) - (m_layout.HasCover() ? 1 : 0); };
    std::wstring stored;
    if (!ConvertEvent(lpszEvent, pages, stored))
        return 0;
    SetHotAreaText(m_hotAreas.Pending().event, stored.c_str());
    return 1;
}

// The file extension decides the road: SWF and animated GIF become slot objects, EMF is drawn from
// a file, and other pictures come decoded from m_resources. Each branch reports through bShown
// whether there is a picture, and only then can the event make a hot area.
void CNovelView::DoImageTag(const TagRecord& record, int x, int y, BOOL bFirst)
{
    // Begun even for a tag without an event, because the message is written into the pending
    // entry. It stays uncommitted unless the picture is shown and its event converts.
    m_hotAreas.Begin();
    ImageTagOptions image = ReadImageTag(record, POINT{x, y});
    SetHotAreaText(m_hotAreas.Pending().message, image.message.c_str());
    const BOOL bEvent = !image.event.empty() && ParseEvent(image.event.c_str());
    const std::wstring ext = FileExtension(image.name);
    BOOL bShown = FALSE;
    if (ext.empty())
    {
        // Nothing to draw and no file read, so beside a loose page file its
        // event makes a hot area whether or not such a file lies there; a
        // container's missing entry makes none.
        bShown =
            m_bContainer ? ObjectFileOf(image.name).there : !m_strPath.IsEmpty() && IsBareFileName(image.name.c_str());
    }
    else if (ext == L"SWF" || (ext == L"GIF" && ObjectFileOf(image.name).animated))
        bShown = PlaceImageObject(image, ext, bFirst);
    else if (ext == L"EMF")
    {
        CString strFile = image.name.c_str();
        const int nFetched = ExtractObjectFile(strFile);
        bShown = !strFile.IsEmpty();
        // The defaults go in before drawing, so the metafile and the hot area further down use the
        // same rectangle.
        image.size = {OrDefaultSide(image.size.cx), OrDefaultSide(image.size.cy)};
        if (bShown)
            DrawMetafile(m_back.GetDC(), strFile, image);
        // The metafile is already in the back buffer, so its work copy is not needed again.
        if (nFetched == OBJECT_FILE_WORK_COPY)
            DeleteFileW(strFile);
    }
    else
    {
        // Every tag that names the picture draws the document's one decoded
        // copy; one the loaders refused is not tried again.
        if (ext == L"GIF" && ObjectFileOf(image.name).size.cx > 0)
            image.size = ObjectFileOf(image.name).size;
        const std::shared_ptr<const CBufferPicture> picture =
            m_resources ? m_resources->Picture(image.name.c_str()) : nullptr;
        bShown = picture != nullptr;
        if (bShown)
            DrawImageTagPicture(m_back.GetDC(), picture->Buffer(), image);
    }
    // The rectangle uses image.size as the branches left it, for example a GIF's own size instead
    // of the tag's. A picture at (10, 20) of 100 by 50 gives {10, 20, 110, 70}.
    if (bShown && bEvent)
        CommitHotArea(
            {image.position.x, image.position.y, image.position.x + image.size.cx, image.position.y + image.size.cy},
            TRUE);
}

// Remembers per name whether the file is there and, for a GIF, its size and whether it moves.
// DoImageTag asks several times for one tag, and only the first question reaches the document.
const CNovelView::ObjectFile& CNovelView::ObjectFileOf(const std::wstring& name)
{
    const auto known = m_objectFiles.find(name);
    if (known != m_objectFiles.end())
        return known->second;
    // The entry is made before the file is looked for, so a missing file is remembered too and not
    // searched for again.
    ObjectFile& file = m_objectFiles[name];
    if (FileExtension(name) != L"GIF")
    {
        // Only whether it is there: a movie may be larger than the bytes a
        // document holds.
        CString strFile = name.c_str();
        const int nFetched = ExtractObjectFile(strFile);
        file.there = !strFile.IsEmpty();
        if (nFetched == OBJECT_FILE_WORK_COPY)
            DeleteFileW(strFile);
        return file;
    }
    const std::shared_ptr<const std::string> bytes = m_document ? m_document->Fetch(name.c_str()) : nullptr;
    file.there = bytes != nullptr;
    GifSurvey survey;
    // A GIF that cannot be surveyed still counts as there, but its size and animated flag keep
    // their initial values. DoImageTag then treats it by those values, as it would any other GIF.
    if (bytes && GifDecoder::Survey(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), survey))
    {
        file.size = {survey.nWidth, survey.nHeight};
        // A GIF of one frame is drawn into the page like other pictures; from two frames on it
        // needs a window of its own.
        file.animated = survey.nFrames > 1;
    }
    return file;
}

// The result says whether the image counts as shown, which is what lets DoImageTag commit its hot
// area. It is therefore TRUE also when the slots are full or the spread is only redrawn. The size
// is corrected in the caller's options, since the hot area is computed from them.
BOOL CNovelView::PlaceImageObject(ImageTagOptions& image, const std::wstring& ext, BOOL bFirst)
{
    const ObjectFile& file = ObjectFileOf(image.name);
    if (!file.there)
        return FALSE;
    if (file.animated)
        image.size = file.size;
    image.size = {OrDefaultSide(image.size.cx), OrDefaultSide(image.size.cy)};
    // Tags past the last slot cost no more than the one message.
    if (m_slots.IsFull())
    {
        ReportTooManyObjects();
        return TRUE;
    }
    // Only the first draw fetches the file and takes a slot. A redraw needs no more than the size
    // worked out above.
    if (!bFirst)
        return TRUE;
    CString strFile = image.name.c_str();
    const int nFetched = ExtractObjectFile(strFile);
    if (strFile.IsEmpty())
        return FALSE;
    // The IsFull test above lets this pointer be used without a check. The fields are filled first
    // and Take comes last, so a failed fetch uses up no slot.
    MediaSlot& slot = *m_slots.Next();
    slot.kind = ext;
    slot.rect = {image.position.x, image.position.y, image.position.x + image.size.cx,
                 image.position.y + image.size.cy};
    slot.ownsFile = nFetched == OBJECT_FILE_WORK_COPY;
    // The slot's window needs the file for as long as the spread is shown, so a work copy moves to
    // a name of its own. A file beside the book is used where it lies.
    slot.file = (slot.ownsFile ? KeepWorkCopy(strFile) : strFile).GetString();
    m_slots.Take();
    return TRUE;
}

void CNovelView::ReportTooManyObjects()
{
    // The list is searched first, so the problem appears once however many tags find the slots
    // full.
    std::vector<std::wstring>& problems = m_layout.m_Problems;
    if (std::find(problems.begin(), problems.end(), kTooManyObjects) == problems.end())
        problems.push_back(kTooManyObjects);
}

void CNovelView::DoHotKeyTag(const TagRecord& record, int x, int y)
{
    const HotKeyTagOptions hotKey = ReadHotKeyTag(record);
    if (hotKey.event.empty() || hotKey.length == 0)
        return;
    // The area is only pending here; if the event does not convert, the return below leaves it
    // uncommitted.
    SetHotAreaText(m_hotAreas.Begin().message, hotKey.message.c_str());
    if (!ParseEvent(hotKey.event.c_str()))
        return;
    const LayoutState& state = m_layout.m_State;
    // Two units of length make one full step of font size plus wordStep. With size 16, wordStep 4
    // and length 3 the extent is 3 * 20 / 2 = 30. It runs downwards in vertical text and to the
    // right otherwise.
    const int n = hotKey.length * (state.wordStep + state.font.size) / 2;
    const RECT rc = state.vertical ? RECT{x, y, x + m_layout.m_nCellWidth - 1, y + n}
                                   : RECT{x, y, x + n, y + m_layout.m_nCharHeight - 1};
    CommitHotArea(rc, TRUE);
}

void CNovelView::DoHotAreaTag(const TagRecord& record, const RECT& rect)
{
    const HotAreaTagOptions hotArea = ReadHotAreaTag(record);
    if (hotArea.event.empty())
        return;
    HotArea& area = m_hotAreas.Begin();
    SetHotAreaText(area.message, hotArea.message.c_str());
    area.tooltip = hotArea.tooltip;
    if (!ParseEvent(hotArea.event.c_str()))
        return;
    RECT rc = hotArea.rect;
    // The tag's rectangle is relative to the one the layout passes in. With that one at (40, 30),
    // a tag rectangle {0, 0, 50, 20} becomes {40, 30, 90, 50}.
    OffsetRect(&rc, rect.left, rect.top);
    // A tooltip area gets no default message, because TrackHotAreas shows a tip only when there is
    // text. Without a message it stays a plain link.
    CommitHotArea(rc, !hotArea.tooltip);
}

void CNovelView::DoMediaTag(const TagRecord& record, int x, int y)
{
    // A window in slot 0 means a player is alive, perhaps kept from an earlier page by its
    // PLAYER_LIFE value. Its slot and file must not change under it.
    if (m_slotWindows[0])
        return;
    // The defaults go in before ReadMediaTag, which writes the tag's own values into the same
    // slot; the other way round they would overwrite them.
    m_slots.SetPlayerDefaults(POINT{x, y});
    CString strFile = ReadMediaTag(record, m_slots.Player()).c_str();
    const int nFetched = ExtractObjectFile(strFile);
    if (strFile.IsEmpty())
        return;
    const bool bOwns = nFetched == OBJECT_FILE_WORK_COPY;
    std::vector<std::wstring> toDelete;
    // The slot's file may be replaced here, and files to be given up come back in toDelete. No
    // player window exists at this point, so none of them is in use by one.
    m_slots.SetPlayerFile((bOwns ? KeepWorkCopy(strFile) : strFile).GetString(), bOwns, toDelete);
    DeleteObjectFiles(toDelete);
}

void CNovelView::DoObjectTag(const TagRecord& record, int x, int y)
{
    MediaSlot* pSlot = m_slots.Next();
    if (!pSlot)
    {
        ReportTooManyObjects();
        return;
    }
    // The corner defaults to the current text position, and ReadObjectTag gets the slot afterwards
    // so that the tag can set its own rectangle.
    pSlot->rect = {x, y, 0, 0};
    // A true answer means that file holds a name to fetch. It is replaced by the path found.
    if (ReadObjectTag(record, *pSlot))
    {
        CString strFile = pSlot->file.c_str();
        pSlot->ownsFile = ExtractObjectFile(strFile) == OBJECT_FILE_WORK_COPY;
        pSlot->file = (pSlot->ownsFile ? KeepWorkCopy(strFile) : strFile).GetString();
    }
    // Only a slot with a kind is taken. Otherwise the next tag is offered the same slot, and a
    // copy already fetched for it has to be deleted here because no later clean-up would know of
    // it.
    if (!pSlot->kind.empty())
        m_slots.Take();
    else if (pSlot->ownsFile)
        DeleteFileW(pSlot->file.c_str());
}

void CNovelView::OnBackgroundMusic(LPCTSTR lpszName)
{
    // The music of an earlier page plays on.
    if (m_slotWindows[0])
        return;
    CString strFile = lpszName;
    const int nFetched = ExtractObjectFile(strFile);
    if (strFile.IsEmpty())
        return;
    const bool bOwns = nFetched == OBJECT_FILE_WORK_COPY;
    std::vector<std::wstring> toDelete;
    // As in DoMediaTag, a work copy is first given a lasting name, since the player opens the file
    // only when CreateMediaPlayer runs.
    m_slots.SetBackgroundMusic((bOwns ? KeepWorkCopy(strFile) : strFile).GetString(), bOwns, toDelete);
    DeleteObjectFiles(toDelete);
}

// ---------------------------------------------------------------- objects

COLORREF CNovelView::SpreadBackground() const
{
    const int nSpread = m_layout.GetCurrentSpread();
    // Before any spread is shown, or in an empty book, the number is outside the records, and
    // indexing with it must be avoided.
    if (nSpread < 0 || nSpread >= m_layout.GetSpreadCount())
        return kDefaultPageColor;
    const int nIndex = m_layout.GetRecords()[static_cast<size_t>(nSpread)].backgroundIndex;
    // The index is clamped into the table: -1 gives the first colour, and anything past the end
    // gives the last.
    return m_layout.m_Backgrounds[std::min(std::max(nIndex, 0), kBackgroundRecords - 1)].color;
}

void CNovelView::CreatePageObjects()
{
    CWaitCursor wait;
    RegisterPageControls();
    CreateMediaPlayer();
    for (int i = 1; i < m_slots.GetCount(); ++i)
    {
        // Slots that already have a window are passed over, so calling this again makes only those
        // still wanting.
        if (m_slotWindows[i])
            continue;
        if (m_slots.At(i).kind == L"GIF")
            CreateGifObject(i);
        else if (m_slots.At(i).kind == L"SWF")
            CreateFlashObject(i);
    }
}

void CNovelView::CreateMediaPlayer()
{
    const MediaSlot& player = m_slots.Player();
    if (m_slotWindows[0] || player.file.empty())
        return;
    // The pointer moves into m_slotWindows only when all has worked. If the control cannot be
    // made, the object is freed on return and the slot stays without a window.
    std::unique_ptr<CWnd> pPlayer(new CWnd);
    if (!pPlayer->CreateControl(CLSID_MovieControl, nullptr, WS_CHILD | WS_VISIBLE, player.rect, this,
                                IDC_ENGINE_MEDIA_PLAYER))
        return;
    const long nMode = player.Parameter(PLAYER_DISPLAY_MODE);
    const long nControl = player.Parameter(PLAYER_CONTROL);
    if (player.Parameter(PLAYER_AUTO))
        pPlayer->SetProperty(kMovieAutoStart, COleVariant(1L));
    // A negative display mode leaves the control's window size setting alone. Together with no
    // controls it means the player is to be heard only, so its window is hidden below.
    if (nMode >= 0)
        pPlayer->SetProperty(kMovieWindowSize, COleVariant(nMode));
    pPlayer->SetProperty(kMovieShowControls, COleVariant(nControl));
    if (nMode < 0 && nControl == 0)
        pPlayer->ShowWindow(SW_HIDE);
    pPlayer->SetProperty(kMoviePlayCount, COleVariant(static_cast<long>(player.Parameter(PLAYER_PLAY_COUNT))));
    // The file name is set last, so the start, size and count settings are in place when the
    // control opens the file.
    pPlayer->SetProperty(kMovieFileName, COleVariant(player.file.c_str()));
    m_slotWindows[0] = std::move(pPlayer);
}

// FALSE when no part lies on the page. On a back buffer of 800 by 600, {700, 500, 900, 700} is cut
// to {700, 500, 800, 600}.
BOOL CNovelView::PartOnPage(const RECT& rc, RECT* pPart) const
{
    const SIZE back = GetBackBufferSize();
    const RECT page = {0, 0, back.cx, back.cy};
    return IntersectRect(pPart, &rc, &page);
}

void CNovelView::CreateFlashObject(int nSlot)
{
    const MediaSlot& slot = m_slots.At(nSlot);
    // Kept within the page as a picture is: a movie's window covers only
    // the part of its rectangle on the page, and one wholly off it has none.
    RECT rc;
    if (!PartOnPage(slot.rect, &rc))
        return;
    std::unique_ptr<CWnd> pFlash(new CWnd);
    if (!pFlash->CreateControl(CLSID_FlashControl, nullptr, WS_CHILD | WS_VISIBLE, rc, this, IDC_ENGINE_FLASH))
        return;
    pFlash->SetProperty(kFlashMenu, COleVariant(1L));
    pFlash->InvokeMethod(kFlashLoadMovie, {COleVariant(0L), COleVariant(slot.file.c_str())});
    pFlash->SetProperty(kFlashBackgroundColor, COleVariant(ToRrggbb(SpreadBackground())));
    m_slotWindows[nSlot] = std::move(pFlash);
}

void CNovelView::CreateGifObject(int nSlot)
{
    const MediaSlot& slot = m_slots.At(nSlot);
    RECT part;
    if (!PartOnPage(slot.rect, &part))
        return;
    std::unique_ptr<CGifPicture> pGif(new CGifPicture);
    // The window starts as a single pixel at the slot's corner. The part computed above serves
    // only as the test whether the picture touches the page at all.
    const CRect rc(slot.rect.left, slot.rect.top, slot.rect.left + 1, slot.rect.top + 1);
    if (!pGif->Create(L" ", WS_CHILD | WS_VISIBLE, rc, this, 0xFFFF))
        return;
    if (pGif->Load(slot.file.c_str()))
    {
        pGif->SetBkColor(SpreadBackground());
        pGif->Draw();
    }
    // Kept even when the file did not load, so CreatePageObjects does not try the slot again and
    // DestroyPageObjects takes the window down.
    m_slotWindows[nSlot] = std::move(pGif);
}

void CNovelView::DestroyPageObjects(BOOL bWhole)
{
    std::vector<std::wstring> toDelete;
    auto destroy = [this](int nSlot) {
        std::unique_ptr<CWnd>& pWnd = m_slotWindows[nSlot];
        // The window may already be gone while its CWnd remains, so only a live handle is
        // destroyed. The object is freed after its window, never before.
        if (pWnd && pWnd->m_hWnd)
            pWnd->DestroyWindow();
        pWnd.reset();
    };
    // DestroySpreadObjects passes FALSE when a spread is left. The player then goes only if its
    // PLAYER_LIFE is 0; otherwise it plays on over the following pages.
    if (bWhole || m_slots.Player().Parameter(PLAYER_LIFE) == 0)
    {
        destroy(0);
        m_slots.ReleasePlayer(toDelete);
    }
    for (int i = 1; i < m_slots.GetCount(); ++i)
        destroy(i);
    // Comes after the loop, which still needs the slot count, and adds the object files to those
    // of a released player.
    m_slots.ReleaseObjects(toDelete);
    // The windows are gone, so nothing holds the files open.
    DeleteObjectFiles(toDelete);
}

// ---------------------------------------------------------------- mouse

void CNovelView::TrackHotAreas(CPoint point)
{
    const int nArea = m_hotAreas.HitTest(point);
    if (nArea < 0)
    {
        ::SetCursor(ModuleCursor(IDC_ENGINE_PAGE, IDC_ARROW));
        // The status line is blanked once on leaving an area, not with each mouse move over empty
        // page.
        if (m_bHotMessage)
        {
            SetStatusText(L" ");
            m_bHotMessage = FALSE;
        }
        return;
    }
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    const HotArea& area = m_hotAreas.At(nArea);
    if (area.tooltip)
    {
        if (m_tip.m_hWnd && area.message[0])
            m_tip.Show(area.rect, area.message, point, nullptr);
    }
    else if (!m_bHotMessage)
    {
        // The flag keeps the host from being sent the text again with each move inside the area.
        SetStatusText(area.message);
        m_bHotMessage = TRUE;
    }
}

// ---------------------------------------------------------------- events

int CNovelView::RunEvent(LPCTSTR lpszEvent)
{
    // A copy: opening a page file rebuilds the table the text lives in.
    const std::wstring text = lpszEvent ? lpszEvent : L"";
    // For a known kind the answer is 1 even when its argument is empty and nothing is done; 0
    // means the text is no event this view knows.
    const EventLink link = ReadEventLink(text.c_str());
    const CString strArgument = link.argument.c_str();
    switch (link.kind)
    {
    case EVENT_PAGE:
        if (!strArgument.IsEmpty())
            GoToPage(_wtoi(strArgument));
        return 1;
    case EVENT_BOOK:
        // The host opens the book once this call has returned; nothing of
        // this view may be used after it.
        if (!strArgument.IsEmpty() && m_hWnd && GetParent())
            Notify(PN_OPEN_BOOK, reinterpret_cast<LPARAM>(strArgument.GetString()));
        return 1;
    case EVENT_FILE:
        if (!strArgument.IsEmpty())
            RunFileEvent(strArgument);
        return 1;
    case EVENT_PICK:
        if (!strArgument.IsEmpty())
            RunPickEvent(strArgument);
        return 1;
    case EVENT_WAVE:
        if (!strArgument.IsEmpty())
            RunWaveEvent(strArgument);
        return 1;
    case EVENT_PLAY:
        RunPlayEvent(link.argument);
        return 1;
    case EVENT_HTTP:
        RunHttpEvent(link.argument);
        return 1;
    default:
        return 0;
    }
}

void CNovelView::RunFileEvent(const CString& strName)
{
    // Copies: opening closes the document these belong to.
    const CString strBook = m_strPath;
    const BOOL bContainer = m_bContainer;
    BOOL bThere = !strBook.IsEmpty() && IsBareFileName(strName);
    CString strLoose;
    if (bThere && bContainer)
    {
        // The entry is looked for before the open road closes this book.
        CString strProbe = strName;
        // In a container the entry must come out as a work copy; a file found in any other way
        // does not count. The copy is only a probe, as OpenDocument gets the entry's name.
        bThere = ExtractObjectFile(strProbe) == OBJECT_FILE_WORK_COPY;
        if (bThere)
            DeleteFileW(strProbe);
    }
    else if (bThere)
    {
        strLoose = strName;
        // For a loose page file the new one must lie beside it. The call also turns strLoose into
        // the path that is opened below.
        bThere = ExtractObjectFile(strLoose) == OBJECT_FILE_BESIDE;
    }
    if (!bThere)
    {
        AfxMessageBox(L"File Open Error", MB_OK);
        return;
    }
    const int nResult = bContainer ? OpenDocument(strBook, strName) : OpenDocument(strLoose, nullptr);
    if (nResult == 0)
    {
        m_bLoaded = TRUE;
        return;
    }
    // The former document is already closed at this point, so the view has nothing loaded and asks
    // the host to close it.
    m_bLoaded = FALSE;
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    if (!pParent)
        return;
    AfxMessageBox(L"File Open Error", MB_OK);
    // Posted and not sent, so the host acts on it only after this call has returned and the view's
    // own code is no longer running.
    pParent->PostMessage(UM_PLUGIN_NOTIFY, PN_CLOSE, 0);
}

void CNovelView::RunPickEvent(const CString& strName)
{
    CString strQuestion;
    strQuestion.LoadString(IDS_ENGINE_PICK_QUESTION);
    // Yes opens the file, No saves it, and Cancel leaves before anything is fetched.
    const int nAnswer = AfxMessageBox(strName + L"\n\n" + strQuestion, MB_YESNOCANCEL);
    if (nAnswer == IDCANCEL)
        return;
    CString strFile = strName;
    const int nFetched = ExtractObjectFile(strFile);
    if (strFile.IsEmpty())
        return;
    // A file that IsRunnableFileName recognises is not opened even on Yes; it falls through to the
    // save dialog.
    if (nAnswer == IDYES && !IsRunnableFileName(strName.GetString()))
    {
        ShellExecuteW(m_hWnd, L"open", strFile, nullptr, nullptr, SW_SHOWNORMAL);
        // The program that shows it may still be reading: the copy goes
        // with the page.
        if (nFetched == OBJECT_FILE_WORK_COPY)
            m_document->ListExtracted(strFile);
        return;
    }
    // No, or a file the shell would run: offered for saving only.
    CFileDialog dlg(FALSE, nullptr, strName, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR, nullptr, this);
    if (dlg.DoModal() == IDOK)
        CopyForUser(strFile, dlg.GetPathName());
    // Unlike the opened file above, this one has no other program reading it, so the copy can go
    // at once, also after a cancelled dialog.
    if (nFetched == OBJECT_FILE_WORK_COPY)
        DeleteFileW(strFile);
}

BOOL CNovelView::CopyForUser(const CString& strFrom, const CString& strTo)
{
    // The copy is written under a second name and then moved into place, so one that breaks off
    // leaves an existing file of the user's untouched. Saving a.pdf writes a.pdf.part first.
    const CString strWork = strTo + L".part";
    if (!CopyFileW(strFrom, strWork, FALSE))
        return FALSE;
    if (MoveFileExW(strWork, strTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return TRUE;
    DeleteFileW(strWork);
    return FALSE;
}

void CNovelView::RunWaveEvent(const CString& strName)
{
    CString strFile = strName;
    const int nFetched = ExtractObjectFile(strFile);
    if (strFile.IsEmpty())
        return;
    // The work copy is deleted right after this call, so Play must not need the file once it has
    // returned.
    m_sound.Play(strFile);
    if (nFetched == OBJECT_FILE_WORK_COPY)
        DeleteFileW(strFile);
}

void CNovelView::RunPlayEvent(const std::wstring& argument)
{
    double dStart = 0, dEnd = 0;
    CWnd* pPlayer = m_slotWindows[0].get();
    if (!pPlayer || !ReadPlayRange(argument, dStart, dEnd))
        return;
    // Stopped first, so position and selection are set on a resting player, and run last. A range
    // of 10 to 20 starts at 10 and has its selection end at 20.
    pPlayer->InvokeMethod(kMovieStop);
    pPlayer->SetProperty(kMovieCurrentPosition, COleVariant(dStart));
    pPlayer->SetProperty(kMovieSelectionStart, COleVariant(dStart));
    pPlayer->SetProperty(kMovieSelectionEnd, COleVariant(dEnd));
    pPlayer->InvokeMethod(kMovieRun);
}

void CNovelView::RunHttpEvent(const std::wstring& argument)
{
    std::wstring address;
    // Only text that MakeHttpAddress accepts reaches the shell; anything else is dropped without a
    // message.
    if (MakeHttpAddress(argument, address))
        ShellExecuteW(m_hWnd, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
