#include "FlashControl.h"

// {D27CDB6E-AE6D-11CF-96B8-444553540000}
const CLSID CLSID_FlashControl = {0xd27cdb6e, 0xae6d, 0x11cf, {0x96, 0xb8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

namespace {
class CFlashControl : public CControlObject
{
public:
    static HRESULT Create(IUnknown** ppUnk)
    {
        *ppUnk = static_cast<IDispatch*>(new CFlashControl);
        return S_OK;
    }

protected:
    HRESULT PutProperty(DISPID dispid, const VARIANT& value) override
    {
        long n = 0;
        if (dispid == kFlashBackgroundColor || dispid == kFlashMenu)
            return ToLong(value, &n) ? S_OK : DISP_E_TYPEMISMATCH;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT GetProperty(DISPID, VARIANT*) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT CallMethod(DISPID dispid, const std::vector<VARIANT>& args, VARIANT*) override
    {
        if (dispid != kFlashLoadMovie)
            return DISP_E_MEMBERNOTFOUND;
        return args.size() == 2 ? S_OK : DISP_E_BADPARAMCOUNT;
    }
};
} // namespace

void RegisterFlashControl()
{
    AfxRegisterControlClass(CLSID_FlashControl, &CFlashControl::Create);
}
