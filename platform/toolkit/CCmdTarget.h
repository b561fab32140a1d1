#pragma once
#include "platform/toolkit/CObject.h"
#include "platform/toolkit/MessageMap.h"

// An object with a message map. Commands are looked up by notification code and id.
class CCmdTarget : public CObject {
  public:
    // Runs the handler of command `id` with notification `code`; FALSE when there is none.
    virtual BOOL OnCmdMsg(UINT id, int code);

  protected:
    static const ::toolkit::MessageMap* GetThisMessageMap();
    virtual const ::toolkit::MessageMap* GetMessageMap() const;

    // The first entry for `key` (and `code`/`id` for command keys), searching this class's map
    // and then the base classes' maps.
    const ::toolkit::MessageMapEntry* FindEntry(UINT key, UINT code, UINT id) const;
    // Finds the entry and calls it with the message as received.
    bool DispatchEntry(UINT key, UINT code, UINT id, UINT message, WPARAM wp, LPARAM lp,
                       LRESULT* result);
};
