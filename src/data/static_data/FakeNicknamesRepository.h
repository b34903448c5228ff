#pragma once
#include "data/static_data/FileRepository.h"

#include <vector>

namespace Orchardy::Scripts::Data {

// "fakeNicknames": the pool of opponent names, untrimmed, blanks left out.
class FakeNicknamesRepository final : public FileRepository {
public:
    using FileRepository::FileRepository;

    const std::vector<std::string>& nicknames() const { return _nicknames; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::vector<std::string> _nicknames;
};

} // namespace Orchardy::Scripts::Data
