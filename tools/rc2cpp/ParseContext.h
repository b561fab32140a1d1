#pragma once
// Shared by the parsers of the resource kinds; each kind lives in its own file.
#include <string>

#include "tools/rc2cpp/Cursor.h"
#include "tools/rc2cpp/Model.h"
#include "tools/rc2cpp/Preprocessor.h"

namespace rc2cpp {

struct ParseContext {
    Cursor& cursor;
    ResourceModel& model;
    const FileLoader& load;
    std::string baseDir;
};

// Load and memory options that older scripts carry after the type; they mean nothing here.
void SkipMemoryOptions(Cursor& cursor);

void ParseDialog(ParseContext& ctx, int id, const SourcePos& pos);
void ParseDialogInit(ParseContext& ctx, int id, const SourcePos& pos);
void ParseMenu(ParseContext& ctx, int id, const SourcePos& pos);
void ParseMenuBar(ParseContext& ctx, int id, const SourcePos& pos);
void ParseBitmap(ParseContext& ctx, int id, const SourcePos& pos);
void ParseIcon(ParseContext& ctx, int id, const SourcePos& pos);
void ParseStringTable(ParseContext& ctx);

void CheckReferences(const ResourceModel& model);

}  // namespace rc2cpp
