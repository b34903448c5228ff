/*
 * Defines undoable commands that change which item a field state holds as focused and selected.
 * The select and deselect commands own a focus or unfocus command, so one Execute or Undo covers
 * both values. The field state is held by reference and must outlive the command.
 */
#pragma once
#include "merge_field/commands/FieldCommand.h"

#include <memory>

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeFieldItem;
class MiniMergeFieldState;

// Moves the focused item (the one the pointer pressed).
class MiniMergeFocusCommand final : public MergeField::FieldCommand {
public:
    MiniMergeFocusCommand(std::shared_ptr<MiniMergeFieldItem> item, MiniMergeFieldState& fieldState)
        : _item(std::move(item)), _fieldState(fieldState) {}
    void Execute() override;
    void Undo() override;
    std::string_view typeName() const override { return "MiniMergeFocusCommand"; }

private:
    std::shared_ptr<MiniMergeFieldItem> _item;
    MiniMergeFieldState& _fieldState;
    // Null until Execute fills it. Shared ownership keeps the earlier item object alive for Undo
    // as long as the command exists.
    std::shared_ptr<MiniMergeFieldItem> _previous;
};

// Clears the focus; Undo brings back the item that Execute found there, or null if none was
// focused.
class MiniMergeUnfocusCommand final : public MergeField::FieldCommand {
public:
    explicit MiniMergeUnfocusCommand(MiniMergeFieldState& fieldState) : _fieldState(fieldState) {}
    void Execute() override;
    void Undo() override;
    std::string_view typeName() const override { return "MiniMergeUnfocusCommand"; }

private:
    MiniMergeFieldState& _fieldState;
    std::shared_ptr<MiniMergeFieldItem> _previous;
};

// Selects an item and focuses it.
class MiniMergeSelectCommand final : public MergeField::FieldCommand {
public:
    // The item is copied into _item before it is moved into _focus. Members are initialised in
    // declaration order, so _focus must stay declared after _item.
    MiniMergeSelectCommand(std::shared_ptr<MiniMergeFieldItem> item, MiniMergeFieldState& fieldState)
        : _item(item), _fieldState(fieldState), _focus(std::move(item), fieldState) {}
    void Execute() override;
    // The tracked moving item is not put back.
    void Undo() override;
    std::string_view typeName() const override { return "MiniMergeSelectCommand"; }

private:
    std::shared_ptr<MiniMergeFieldItem> _item;
    MiniMergeFieldState& _fieldState;
    MiniMergeFocusCommand _focus;
    std::shared_ptr<MiniMergeFieldItem> _previous;
};

// Clears the focus and the selection together; Undo restores both.
class MiniMergeDeselectCommand final : public MergeField::FieldCommand {
public:
    explicit MiniMergeDeselectCommand(MiniMergeFieldState& fieldState) : _fieldState(fieldState), _unfocus(fieldState) {}
    void Execute() override;
    void Undo() override;
    std::string_view typeName() const override { return "MiniMergeDeselectCommand"; }

private:
    MiniMergeFieldState& _fieldState;
    MiniMergeUnfocusCommand _unfocus;
    std::shared_ptr<MiniMergeFieldItem> _previous;
};

} // namespace Orchardy::Scripts::MiniMerge
