// The embedded data library needs one source of its own; the generated ones are added by each kind.
namespace zendral_assets_anchor {}
