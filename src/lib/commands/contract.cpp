/*
 * Pairs the name of each page command with the struct whose `read` decodes its arguments. No body
 * appears here, and no name occurs twice in the list. Several commands share one struct, so a
 * change to a shared shape reaches all of them.
 */
#include "lib/commands/contract.h"

namespace hv::cmd {

void declare_contract(CommandTable& t) {
    // The keys of RegionArgs are also those of `wx_mask_submit`, `wx_pick_submit`,
    // `wx_pick_preview` and `wx_capture_frame`; a key added there becomes required for all five
    // commands.
    t.declare<RegionArgs>("wx_focus");
    t.declare<ScrollArgs>("wx_scroll");
    t.declare<NoArgs>("device_mac");
    t.declare<NoArgs>("device_info");
    t.declare<NoArgs>("wx_mask_fit");
    t.declare<PickOcrArgs>("wx_pick_ocr");
    t.declare<SettingGetArgs>("setting_get");
    t.declare<SettingSetArgs>("setting_set");
    t.declare<NoArgs>("wx_pick_open");
    t.declare<NoArgs>("wx_pick_show");
    t.declare<LongShotArgs>("wx_long_shot");
    t.declare<RootArgs>("ws_list_dirs");
    t.declare<NoArgs>("wx_pick_close");
    t.declare<NoArgs>("wx_mask_close");
    t.declare<NoArgs>("win_main_rect");
    t.declare<CreateDirArgs>("ws_create_dir");
    t.declare<WinRestoreArgs>("wx_win_restore");
    t.declare<RegionArgs>("wx_mask_submit");
    t.declare<RegionArgs>("wx_pick_submit");
    t.declare<NoArgs>("wx_screen_size");
    t.declare<NoArgs>("win_drag_start");
    t.declare<CredentialSetArgs>("credential_set");
    t.declare<CredentialKeyArgs>("credential_get");
    t.declare<CredentialKeyArgs>("credential_delete");
    t.declare<AgentFileSaveArgs>("agent_file_save");
    t.declare<AgentFilePrepareArgs>("agent_file_prepare");
    t.declare<UpgradeDownloadArgs>("app_upgrade_download");
    // Shares its shape with `open_dir_in_explorer`, so renaming the `path` key changes what both
    // commands expect from the page.
    t.declare<PathArgs>("app_upgrade_run");
    t.declare<NoArgs>("wx_mask_prepare");
    t.declare<RegionArgs>("wx_pick_preview");
    t.declare<FramesArgs>("wx_stitch_probe");
    t.declare<NoArgs>("wx_win_save_pos");
    t.declare<NoArgs>("win_push_bottom");
    t.declare<NoArgs>("ws_root_default");
    t.declare<RegionArgs>("wx_capture_frame");
    t.declare<StitchFramesArgs>("wx_stitch_frames");
    t.declare<CaptureRegionArgs>("wx_capture_region");
    t.declare<NoArgs>("wx_win_fullscreen");
    t.declare<PlaceSideArgs>("wx_win_place_side");
    t.declare<PlaceBesideArgs>("wx_win_place_beside");
    t.declare<NoArgs>("wx_win_restore_main");
    t.declare<PathArgs>("open_dir_in_explorer");
    t.declare<NoArgs>("wx_pick_get_snapshot");
}

}  // namespace hv::cmd
