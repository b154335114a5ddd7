// State the element editor keeps between calls.
#pragma once

namespace model {

struct EditorState {};

}  // namespace model
