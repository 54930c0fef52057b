/*
 * Reads and sets list and tree items of another process by placing the item structure in that
 * process's memory, sending the message with that address and copying the text back. ItemText
 * makes this round trip for list cells and tree items through a RemoteBlock that lives for one
 * call, and TreeItemByPath uses TreeItemText to compare names. The process handle must allow
 * memory operations, reading and writing. The structures have this process's layout, so both
 * processes need the same pointer size.
 */
#include "OtherProcessControls.h"

#include <vector>

namespace testkit {

namespace {

const size_t kTextUnits = 1024;

// A block of another process's memory, freed with the object.
class RemoteBlock
{
public:
    RemoteBlock(HANDLE hProcess, size_t bytes)
        : m_hProcess(hProcess), m_pBlock(VirtualAllocEx(hProcess, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE))
    {
    }
    ~RemoteBlock()
    {
        // MEM_RELEASE demands a size of 0 and frees the whole allocation.
        if (m_pBlock)
            VirtualFreeEx(m_hProcess, m_pBlock, 0, MEM_RELEASE);
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    BYTE* Address() const { return static_cast<BYTE*>(m_pBlock); }
    bool Write(size_t offset, const void* data, size_t bytes) const
    {
        SIZE_T n = 0;
        return m_pBlock && WriteProcessMemory(m_hProcess, Address() + offset, data, bytes, &n) && n == bytes;
    }
    bool Read(size_t offset, void* data, size_t bytes) const
    {
        SIZE_T n = 0;
        return m_pBlock && ReadProcessMemory(m_hProcess, Address() + offset, data, bytes, &n) && n == bytes;
    }

private:
    HANDLE m_hProcess;
    void* m_pBlock;
};

// An item structure followed by room for its text; the text read back.
template <typename Item, typename Send>
std::wstring ItemText(HANDLE hProcess, Item item, Send send)
{
    RemoteBlock block(hProcess, sizeof(Item) + kTextUnits * sizeof(wchar_t));
    // The text follows the structure in the same block. This is an address in the other process,
    // so it must not be dereferenced here.
    item.pszText = reinterpret_cast<LPWSTR>(block.Address() + sizeof(Item));
    item.cchTextMax = static_cast<int>(kTextUnits);
    const wchar_t none = 0;
    if (!block.Write(0, &item, sizeof(item)) || !block.Write(sizeof(Item), &none, sizeof(none)))
        return std::wstring();
    send(reinterpret_cast<LPARAM>(block.Address()));
    // One unit more than is read, so the text stays terminated even when all 1024 units are
    // filled.
    std::vector<wchar_t> text(kTextUnits + 1, 0);
    if (!block.Read(sizeof(Item), text.data(), kTextUnits * sizeof(wchar_t)))
        return std::wstring();
    return text.data();
}

} // namespace

std::wstring ListCellText(HANDLE hProcess, HWND hList, int row, int column)
{
    LVITEMW item = {};
    item.iSubItem = column;
    return ItemText(hProcess, item,
                    [&](LPARAM lParam) { SendMessageW(hList, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), lParam); });
}

bool SetListRowState(HANDLE hProcess, HWND hList, int row, UINT state, UINT mask)
{
    LVITEMW item = {};
    item.state = state;
    // Only the bits in the mask change; the row's other state bits stay as they are.
    item.stateMask = mask;
    RemoteBlock block(hProcess, sizeof(item));
    return block.Write(0, &item, sizeof(item)) && SendMessageW(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                                                               reinterpret_cast<LPARAM>(block.Address())) != 0;
}

std::wstring TreeItemText(HANDLE hProcess, HWND hTree, HTREEITEM hItem)
{
    TVITEMW item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    return ItemText(hProcess, item, [&](LPARAM lParam) { SendMessageW(hTree, TVM_GETITEMW, 0, lParam); });
}

HTREEITEM TreeItemByPath(HANDLE hProcess, HWND hTree, std::initializer_list<const wchar_t*> names)
{
    HTREEITEM hItem = TVI_ROOT;
    for (const wchar_t* name : names)
    {
        HTREEITEM hChild = reinterpret_cast<HTREEITEM>(
            SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(hItem)));
        // The match is exact, and among siblings of the same name the first one wins. An empty
        // list of names returns TVI_ROOT itself.
        while (hChild && TreeItemText(hProcess, hTree, hChild) != name)
            hChild = reinterpret_cast<HTREEITEM>(
                SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(hChild)));
        if (!hChild)
            return nullptr;
        hItem = hChild;
    }
    return hItem;
}

} // namespace testkit
