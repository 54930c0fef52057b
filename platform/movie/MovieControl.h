// CMovieControl: the movie player control made in process: plays a sound or
// video file through DirectShow, video inside its own window, with an
// optional bar of play/stop and position beneath it.
#pragma once

#include "ControlObject.h"

struct IGraphBuilder;
struct IMediaControl;
struct IMediaPosition;
struct IMediaEventEx;
struct IVideoWindow;
struct IBasicVideo;

// {05589FA1-C356-11CE-BF01-00AA0055595A}
extern const CLSID CLSID_MovieControl;

// Dispatch identifiers of its properties (P) and methods (M).
enum MovieDispid : DISPID
{
    kMovieFileName = 11,        // P text: opens the file (and plays it when auto start is on)
    kMovieCurrentPosition = 13, // P seconds
    kMoviePlayCount = 14,       // P times one play runs through the selection (at least once)
    kMovieSelectionStart = 15,  // P seconds where a repeat begins again
    kMovieSelectionEnd = 16,    // P seconds where playing stops; 0 or less: the end of the file
    kMovieShowControls = 23,    // P 1: the play/stop and position bar under the picture
    kMovieWindowSize = 38,      // P 0: the video's own size, 1: double, 2..4: 1/16, 1/4, 1/2 of the screen
    kMovieAutoStart = 40,       // P 1: start playing once a file is opened
    kMovieRun = 0x60020001,     // M plays from the current position
    kMovieStop = 0x60020003,    // M stops and keeps the position
};

// Makes the class known to CWnd::CreateControl in the calling module.
void RegisterMovieControl();

class CMovieControl : public CControlObject
{
public:
    static HRESULT Create(IUnknown** ppUnk);

protected:
    CMovieControl();
    ~CMovieControl() override;

    HRESULT PutProperty(DISPID dispid, const VARIANT& value) override;
    HRESULT GetProperty(DISPID dispid, VARIANT* pResult) override;
    HRESULT CallMethod(DISPID dispid, const std::vector<VARIANT>& args, VARIANT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWindowCreated() override;
    void OnWindowDestroyed() override;

private:
    HRESULT Open(const CString& strFile);
    void CloseGraph();
    HRESULT Run();
    void Stop();
    void SetPosition(double seconds);
    double GetPosition() const;
    void ApplySelectionEnd();
    void OnGraphEvents();
    void FitWindow();
    void LayOut();
    void ShowControls();
    void UpdateBar();
    void OnBarCommand();
    void OnSeek();

    BOOL m_bComInitialized = FALSE;
    IGraphBuilder* m_pGraph = nullptr;
    IMediaControl* m_pControl = nullptr;
    IMediaPosition* m_pPosition = nullptr;
    IMediaEventEx* m_pEvents = nullptr;
    IVideoWindow* m_pVideo = nullptr; // null for sound only
    SIZE m_videoSize = {0, 0};

    CString m_strFile;
    long m_nAutoStart = 0;
    long m_nWindowSize = 0;
    long m_nShowControls = 0;
    long m_nPlayCount = 1;
    long m_nPlaysDone = 0;
    double m_dSelectionStart = 0.0;
    double m_dSelectionEnd = 0.0;
    BOOL m_bRunning = FALSE;

    HWND m_hPlayButton = nullptr;
    HWND m_hTrack = nullptr;
};
