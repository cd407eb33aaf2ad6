// 预约服务 (the day board of bookings per staff row) and 预约设置, pages of their own.
import { ReservationBoard } from '../reservation/ReservationBoard';
import { ReservationSettings } from '../reservation/ReservationSettings';
import { definePage } from '../page';

export const reservationBoardPage = definePage({
  key: 'orderReservation', label: '预约服务', routes: ['/order/reservation'], titles: ['预约服务'], component: ReservationBoard,
});

export const reservationSettingsPage = definePage({
  key: 'reservationSetting', label: '预约设置', routes: ['/product/reservation'], titles: ['预约设置'], component: ReservationSettings,
});
