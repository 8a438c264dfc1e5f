#include "zk/log/log_lines.h"

namespace zk {

void LogLines::Add(std::wstring line)
{
    m_lines.push_back(std::move(line));
    if (m_lines.size() - 1 > kHighestIndex)
        m_lines.erase(m_lines.begin(), m_lines.begin() + kDropCount);
}

} // namespace zk
