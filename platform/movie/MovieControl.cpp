#include "MovieControl.h"

// {05589FA1-C356-11CE-BF01-00AA0055595A}
const CLSID CLSID_MovieControl = {0x05589fa1, 0xc356, 0x11ce, {0xbf, 0x01, 0x00, 0xaa, 0x00, 0x55, 0x59, 0x5a}};

namespace {
class CMovieControl : public CControlObject
{
public:
    static HRESULT Create(IUnknown** ppUnk)
    {
        *ppUnk = static_cast<IDispatch*>(new CMovieControl);
        return S_OK;
    }

protected:
    HRESULT PutProperty(DISPID dispid, const VARIANT& value) override
    {
        long n = 0;
        switch (dispid)
        {
        case kMovieFileName:
            return ToString(value, &m_strFile) ? S_OK : DISP_E_TYPEMISMATCH;
        case kMoviePlayCount:
        case kMovieShowControls:
        case kMovieWindowSize:
        case kMovieAutoStart:
            return ToLong(value, &n) ? S_OK : DISP_E_TYPEMISMATCH;
        case kMovieCurrentPosition:
        case kMovieSelectionStart:
        case kMovieSelectionEnd:
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT GetProperty(DISPID dispid, VARIANT* pResult) override
    {
        if (dispid == kMovieFileName)
        {
            SetResult(pResult, static_cast<LPCWSTR>(m_strFile));
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT CallMethod(DISPID dispid, const std::vector<VARIANT>&, VARIANT*) override
    {
        return dispid == kMovieRun || dispid == kMovieStop ? S_OK : DISP_E_MEMBERNOTFOUND;
    }

private:
    CString m_strFile;
};
} // namespace

void RegisterMovieControl()
{
    AfxRegisterControlClass(CLSID_MovieControl, &CMovieControl::Create);
}
