#include "SwfPlayer.h"

void CSwfPlayer::Start(const CSwfMovie* pMovie)
{
    m_pMovie = pMovie;
    m_list.clear();
    m_nFrame = 0;
    m_bPlaying = false;
    if (!m_pMovie || m_pMovie->IsEmpty())
        return;
    m_bPlaying = true;
    Apply(m_pMovie->Frames()[0]);
    RunActions(m_pMovie->Frames()[0]);
}

bool CSwfPlayer::Tick()
{
    if (!m_bPlaying || !m_pMovie || m_pMovie->IsEmpty())
        return false;
    const int count = static_cast<int>(m_pMovie->Frames().size());
    if (count == 1)
        return false;
    GoToFrame((m_nFrame + 1) % count);
    RunActions(m_pMovie->Frames()[m_nFrame]);
    return true;
}

// Going back rebuilds the list from the first frame; going on applies the
// frames in between.
void CSwfPlayer::GoToFrame(int nFrame)
{
    const std::vector<SwfFrame>& frames = m_pMovie->Frames();
    if (nFrame < 0 || nFrame >= static_cast<int>(frames.size()))
        return;
    int from = m_nFrame + 1;
    if (nFrame <= m_nFrame)
    {
        m_list.clear();
        from = 0;
    }
    for (int i = from; i <= nFrame; ++i)
        Apply(frames[i]);
    m_nFrame = nFrame;
}

void CSwfPlayer::Apply(const SwfFrame& frame)
{
    for (const SwfPlacement& p : frame.placements)
    {
        if (p.remove)
        {
            m_list.erase(p.depth);
            continue;
        }
        auto it = m_list.find(p.depth);
        if (!p.move || it == m_list.end())
        {
            if (!p.hasCharacter)
                continue;
            SwfDisplayItem item;
            item.character = p.character;
            it = m_list.insert_or_assign(p.depth, item).first;
        }
        else if (p.hasCharacter)
            it->second.character = p.character;
        if (p.hasMatrix)
            it->second.matrix = p.matrix;
        if (p.hasColorTransform)
            it->second.colorTransform = p.colorTransform;
    }
}

// A go-to runs none of the actions of the frame it goes to, so frames that
// go to each other cannot loop within one step.
void CSwfPlayer::RunActions(const SwfFrame& frame)
{
    for (const SwfAction& a : frame.actions)
    {
        if (a.kind == SwfAction::kStop)
            m_bPlaying = false;
        else if (a.kind == SwfAction::kPlay)
            m_bPlaying = true;
        else
            GoToFrame(a.frame);
    }
}
