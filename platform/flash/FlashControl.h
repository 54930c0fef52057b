// CFlashControl: the Flash movie control made in process: plays the movies
// CSwfMovie reads in its own window, frame by frame at the movie's rate,
// looping; a movie it cannot read shows only the background.
#pragma once

#include "ControlObject.h"
#include "SwfMovie.h"
#include "SwfPlayer.h"
#include "SwfRenderer.h"

// {D27CDB6E-AE6D-11CF-96B8-444553540000}
extern const CLSID CLSID_FlashControl;

// Dispatch identifiers of its properties (P) and methods (M).
enum FlashDispid : DISPID
{
    kFlashBackgroundColor = 123, // P 0xRRGGBB, drawn behind the movie; -1 takes the movie's own
    kFlashMenu = 135,            // P 1: the context menu is offered (kept; no menu is shown)
    kFlashLoadMovie = 142,       // M (layer, file): layer 0 replaces the movie
};

// Makes the class known to CWnd::CreateControl in the calling module.
void RegisterFlashControl();

class CFlashControl : public CControlObject
{
public:
    static HRESULT Create(IUnknown** ppUnk);

protected:
    CFlashControl() = default;

    HRESULT PutProperty(DISPID dispid, const VARIANT& value) override;
    HRESULT GetProperty(DISPID dispid, VARIANT* pResult) override;
    HRESULT CallMethod(DISPID dispid, const std::vector<VARIANT>& args, VARIANT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWindowDestroyed() override;

private:
    HRESULT LoadMovie(long layer, const CString& strFile);
    void StartTimer();
    // The current frame, on the part of the client area the context shows.
    void Paint(HDC hdc);
    SwfRgba Background() const;

    CSwfMovie m_movie;
    CSwfPlayer m_player;
    CSwfRenderer m_renderer;
    long m_nBackground = -1;
    long m_nMenu = 1;
    std::vector<uint32_t> m_pixels;
};
