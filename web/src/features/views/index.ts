// What the channel, drive and notes views offer the other features: the
// channel authorisation dialog and the channel figures' formats (the ERP home).
export { ChannelAuthDialog } from './channel/ChannelAuthDialog';
export { formatCount, platformLabel } from './channel/display';
